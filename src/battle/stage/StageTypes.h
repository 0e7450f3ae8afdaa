#pragma once

#include <string>

#include "core/GlobalEnum.h"

namespace Game {

struct MapTable;

// One stage as the home page lists it.
struct MapItemInfo {
    int Id = 0;
    bool Lock = true;
    std::string SceneNum;  // "1-1" for stage 101
    const Game::MapTable* MapTable = nullptr;
    bool Select = false;
    std::string ResId;
    std::string IconId;
};

// Additive factors of the current refresh group, applied to ordinary monsters.
struct MapGroupFactor {
    float HpFator = 0.f;
    float DamageFator = 0.f;
    float SpeedFator = 0.f;
};

// One line of a reward list.
struct RewardInfo {
    int RewardId = 0;
    std::string IconId;
    int Num = 0;
    GlobalEnum::RewardType RewardType{};
    int DesId = 0;
};

}  // namespace Game
