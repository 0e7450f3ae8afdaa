#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "battle/stage/StageTypes.h"
#include "core/Delegate.h"
#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/events/FEvent.h"
#include "core/events/IRelease.h"
#include "progression/records/RoleRecords.h"
#include "world/injection/Injectable.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class TableManager;
class UserModel;
struct ActiveSkillTableTable;
struct ArtResourceTableTable;
struct AutoBattleTable;
struct RoleFragmentTable;
struct RoleTableTable;

// Prices of a hero's next level and the bonuses it gives at a level; worked out, never saved.
struct RoleFragmentInfo {
    std::map<GlobalEnum::CostType, int> CostMsgs;
    std::map<GlobalEnum::TalentType, float> Factors;
};

// The hero roster of the home screen: which heroes are owned, the one every normal battle takes, buying
// heroes with fragments, heroes won twice turning into fragments, levelling with fragments and coins,
// the daily free trials, and the 24-hour hang-up that pays more the more and the stronger the heroes
// sent. The roster and the hang-up live in the profile and outlive the manager.
class RoleChoicesMgr : public Disposable, public IAwake, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags =
        Injection::WorldFlags::Single | Injection::WorldFlags::Awake;
    // Length of a hang-up, seconds.
    static constexpr int OnedaySecond = 86400;
    // Locked heroes offered for a free battle each day.
    static constexpr int freeUseMax = 3;
    // Hang-up states.
    static constexpr int AutoIdle = 0;
    static constexpr int AutoRunning = 1;
    static constexpr int AutoFinished = 2;
    // Heroes a hang-up takes at most.
    static constexpr int MaxAutoCount = 5;

    void InjectFields(Injection::Injector& injector) override;
    // Builds the roster of a new profile (or restores the links of a saved one), picks the fighting
    // hero, selects the first hero, subscribes and restores the hang-up.
    void Awake() override;
    void Dispose() override;

    // ---- roster ----
    int RoleMax() const;
    RoleInfo* CurSelectRole() const { return curSelectRole; }
    // Updates RoleSelectIndex and raises OnSelectRoleEvent; null clears the selection.
    void SetCurSelectRole(RoleInfo* role);
    int RoleSelectIndex() const { return roleSelectIndex; }
    RoleInfo* CurFightingRole() const { return curFightingRole; }
    std::vector<RoleInfo> GetRoleInfos() const;
    RoleInfo* GetRoleInfo(int id);
    const RoleInfo* GetRoleInfo(int id) const;
    // Owned heroes in roster order.
    std::vector<RoleInfo*> GetUnlockRoles() const;
    // True when locked or not on the roster.
    bool IsLock(int id) const;
    void SelectRole(int id);
    // Makes it the fighting hero; an unknown id clears every Fighting flag.
    void ApplyFightRole(int id);

    // ---- owning ----
    // Fragment-priced locked hero: pays LockCost and unlocks; false (nothing paid) when it cannot.
    bool UnlockByFragment(int id);
    bool UnlockRole(int id);
    // A hero reward: locked heroes are unlocked, the others queue as duplicates (kept in the profile
    // until converted); raises OnRoleDisintegrateEvent with the whole queue when it is not empty.
    void AddRewardRoles(const std::vector<int>& ids);
    // Pays every queued duplicate's fragments and empties the queue.
    bool DisintegrateRole();
    const std::vector<int>& WillDisintegrates() const;
    void FreeUseOnce(int id);
    void ChangeAdCostProgress(int id);

    // ---- levels ----
    // Prices of the next level and the bonuses at `level` (clamped to the top); none without a row.
    std::optional<RoleFragmentInfo> GetRoleLevelFragmentInfo(int id, int level) const;
    // The same for a hero already linked to its row.
    static RoleFragmentInfo GetCurLevelInfo(const RoleInfo& role, int level);
    // The same from the row itself, for a hero whose top level is maxLevel.
    static RoleFragmentInfo LevelInfoOf(const RoleFragmentTable& row, int maxLevel, int level);
    // 1 levelled, 0 not affordable (nothing spent) or nothing selected, -1 already at the top.
    int CurSelectRoleLevelUp();

    // ---- daily trials ----
    // Day-reset listener: every flag cleared, then up to freeUseMax locked heroes drawn at random.
    void OnEveryDayReset(int days);

    // ---- hang-up ----
    Game::AutoRoleData& AutoRoleData();
    const Game::AutoRoleData& AutoRoleData() const;
    // Appends that roster hero in the idle state, below MaxAutoCount and not yet sent; raises
    // OnAutoRoleRefreshEvent. False when refused.
    bool AddAutoRole(int id);
    // The reward of the heroes now on the list.
    std::vector<RewardInfo> GetAutoReward() const;
    // The reward that row pays for those heroes: every distinct item that has a row, each base amount
    // times (1 + the heroes' shares), rounded down.
    static std::vector<RewardInfo> AutoRewardOf(const AutoBattleTable& row,
                                                const std::vector<RoleInfo>& heroes,
                                                const TableManager& tables);
    // 0 idle, 1 start (needs a hero), 2 take (only when finished: pays once, empties, back to 0).
    // False, logged, when refused.
    bool ChangeAutoRoleState(int state);
    // Seconds left of a running hang-up.
    int RefreshDownTime() const;

    // ---- lookups for the hero page ----
    const ActiveSkillTableTable* GetSkillTable(const RoleTableTable& role) const;
    const ArtResourceTableTable* GetResTable(const RoleTableTable& role) const;
    const RoleTableTable* GetRoleTable(int id) const;

    // ---- events ----
    FEvent<const RoleInfo&> OnSelectRoleEvent;
    FEvent<> OnRoleRefreshEvent;
    FEvent<const std::vector<int>&> OnRoleDisintegrateEvent;
    FEvent<> OnAutoRoleRefreshEvent;
    FEvent<int> OnAutoRoleTimeUpdateEvent;  // seconds left

  private:
    Game::RoleData& Roster();
    const Game::RoleData& Roster() const;
    void BuildRoster();
    void LinkRows();
    void HandleAutoing();
    void OnAutoSecond();
    void RaiseSelected();
    void Save();

    Core::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    UserModel* userModel = nullptr;
    RoleInfo* curSelectRole = nullptr;
    int roleSelectIndex = -1;
    RoleInfo* curFightingRole = nullptr;
    Core::Delegate autoTick_;
    std::vector<EventHandle> handles_;
    // Stand-ins for a manager without a profile (a broken context): shown, never kept.
    Game::RoleData ownRoles_;
    Game::AutoRoleData ownAuto_;
    bool disposed_ = false;
};

}  // namespace Game
