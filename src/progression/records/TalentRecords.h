#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "progression/records/RecordIO.h"
#include "tables/rows/HeroRows.h"

namespace Game {

// One offered talent with a full copy of its row: after the first start the talent system works from
// this copy, so balance changes to the row do not reach an existing profile. CurLevel −1 = not bought.
class TalentItemInfo {
  public:
    static constexpr bool kProfileRecord = true;

    TalentTableTable TalentTable;
    int Id = 0;
    std::string Icon;
    int MaxLevel = 0;
    int NextLevel = 0;
    std::string Name;
    std::string Des;
    bool Selected = false;
    bool IsLock = false;
    int Ad2Coins = 0;
    bool NoMoney = false;
    int Coins = 0;  // price of the next level

    int CurLevel() const { return curLevel; }
    void SetCurLevel(int level) { curLevel = std::min(level, MaxLevel); }
    bool IsMaxLevel() const { return curLevel >= MaxLevel; }

    bool operator==(const TalentItemInfo& o) const {
        return curLevel == o.curLevel && RecordIO::SameRow(TalentTable, o.TalentTable) && Id == o.Id &&
               Icon == o.Icon && MaxLevel == o.MaxLevel && NextLevel == o.NextLevel && Name == o.Name &&
               Des == o.Des && Selected == o.Selected && IsLock == o.IsLock && Ad2Coins == o.Ad2Coins &&
               NoMoney == o.NoMoney && Coins == o.Coins;
    }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v.Property("CurLevel", self.curLevel, [&self](auto level) { self.SetCurLevel(level); });
        v("TalentTable", self.TalentTable);
        v("Id", self.Id);
        v("Icon", self.Icon);
        v("MaxLevel", self.MaxLevel);
        v("NextLevel", self.NextLevel);
        v("Name", self.Name);
        v("Des", self.Des);
        v("Selected", self.Selected);
        v("IsLock", self.IsLock);
        v("Ad2Coins", self.Ad2Coins);
        v("NoMoney", self.NoMoney);
        v("Coins", self.Coins);
        v.ReadOnly("IsMaxLevel", self.IsMaxLevel());
    }

  private:
    int curLevel = -1;
};

// Talent levels; ClickCount counts every level bought over the profile's life.
struct TalentData {
    static constexpr bool kProfileRecord = true;
    std::vector<TalentItemInfo> TalentItemInfos;
    int ClickCount = 0;
    bool operator==(const TalentData&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("TalentItemInfos", self.TalentItemInfos);
        v("ClickCount", self.ClickCount);
    }
};

}  // namespace Game
