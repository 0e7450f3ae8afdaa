#pragma once

#include <string>

namespace Game {

// The display record of one skill, one offer or one reward. The hero keeps a list of them for the
// current offers, which is also where the bags (coins, life) find what they pay.
struct SkillItemInfo {
    SkillItemInfo() = default;
    SkillItemInfo(int id, std::string iconId, std::string des, std::string name)
        : Id(id), IconId(std::move(iconId)), Des(std::move(des)), Name(std::move(name)) {}
    SkillItemInfo(int id, std::string iconId, std::string des, std::string name, int num)
        : Id(id),
          IconId(std::move(iconId)),
          Des(std::move(des)),
          Name(std::move(name)),
          MaxLevel(1),
          Num(num) {}

    int Id = 0;
    std::string IconId;
    int Lv = 0;
    bool Show = false;
    std::string Des;
    std::string Name;
    int MaxLevel = 0;  // non-zero hides the level badge
    int Num = 0;       // reward amount
};

}  // namespace Game
