#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEnum.h"
#include "progression/records/RecordIO.h"

namespace Game {

struct RoleFragmentTable;

// One hero of the roster: owned or not, the one taken into battles, its unlock price and level. The link
// to its fragment row is not saved; the hero manager restores it at every start.
class RoleInfo {
  public:
    static constexpr bool kProfileRecord = true;

    int RoleId = 0;
    bool Lock = false;
    bool Fighting = false;
    GlobalEnum::CostType LockCostType = GlobalEnum::CostType::AD;
    int LockCost = 0;
    int CurCostProgress = 0;
    bool CurDayFreeOneTime = true;
    int DisintegrateFragment = 0;
    int MaxLevel = 0;
    std::string ResId;
    std::string IconId;
    std::string AvatarId;

    int CurLevel() const { return curLevel; }
    void SetCurLevel(int level) { curLevel = std::min(level, MaxLevel); }
    bool IsMaxLevel() const { return curLevel >= MaxLevel; }

    const RoleFragmentTable* FragmentRow() const { return fragmentRow; }
    void LinkFragmentRow(const RoleFragmentTable* row) { fragmentRow = row; }

    // The link is not part of the hero's saved state.
    bool operator==(const RoleInfo& o) const {
        return RoleId == o.RoleId && Lock == o.Lock && Fighting == o.Fighting &&
               LockCostType == o.LockCostType && LockCost == o.LockCost &&
               CurCostProgress == o.CurCostProgress && CurDayFreeOneTime == o.CurDayFreeOneTime &&
               DisintegrateFragment == o.DisintegrateFragment && curLevel == o.curLevel &&
               MaxLevel == o.MaxLevel && ResId == o.ResId && IconId == o.IconId && AvatarId == o.AvatarId;
    }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("RoleId", self.RoleId);
        v("Lock", self.Lock);
        v("Fighting", self.Fighting);
        v("LockCostType", self.LockCostType);
        v("LockCost", self.LockCost);
        v("CurCostProgress", self.CurCostProgress);
        v("CurDayFreeOneTime", self.CurDayFreeOneTime);
        v("DisintegrateFragment", self.DisintegrateFragment);
        // The top before the level: the level is clamped to it.
        v("MaxLevel", self.MaxLevel);
        v.Property("CurLevel", self.curLevel, [&self](auto level) { self.SetCurLevel(level); });
        v("ResId", self.ResId);
        v("IconId", self.IconId);
        v("AvatarId", self.AvatarId);
        v.ReadOnly("IsMaxLevel", self.IsMaxLevel());
    }

  private:
    int curLevel = 0;
    const RoleFragmentTable* fragmentRow = nullptr;
};

// The hero roster, one entry per role row in display order, and the heroes won again that wait to be
// turned into fragments (kept so that closing the game before converting them loses nothing).
struct RoleData {
    static constexpr bool kProfileRecord = true;
    std::vector<RoleInfo> RoleInfos;
    std::vector<int> WillDisintegrates;
    bool operator==(const RoleData&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("RoleInfos", self.RoleInfos);
        v("WillDisintegrates", self.WillDisintegrates);
    }
};

// The idle expedition: the heroes sent and its clock. AutoState: 0 idle, 1 running, 2 finished.
struct AutoRoleData {
    static constexpr bool kProfileRecord = true;
    std::vector<RoleInfo> AutoRoleInfos;
    int StartAutoBattleTime = 0;
    int RefreshDownTime = 0;
    int AddTime = 0;
    int AutoState = 0;
    bool operator==(const AutoRoleData&) const = default;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("AutoRoleInfos", self.AutoRoleInfos);
        v("StartAutoBattleTime", self.StartAutoBattleTime);
        v("RefreshDownTime", self.RefreshDownTime);
        v("AddTime", self.AddTime);
        v("AutoState", self.AutoState);
    }
};

}  // namespace Game
