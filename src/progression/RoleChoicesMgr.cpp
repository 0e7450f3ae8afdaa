/*
 * Works on hero records that live in the profile and are reached through Roster() and
 * AutoRoleData(), so a change usually ends in Save() and an event for the screens. Awake has to
 * follow InjectFields: it builds or relinks the records, then sets the selected and fighting
 * pointers, which point into the roster vector and hold only while that vector is not resized.
 * Levelling takes its prices from the linked fragment row and pays through the user model. The
 * hang-up is a state machine (idle, running, finished) moved by ChangeAutoRoleState, by
 * HandleAutoing at start-up and by a one-second tick.
 */
#include "progression/RoleChoicesMgr.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "core/EnumUtils.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/ShopRows.h"
#include "tables/rows/SkillRows.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {
namespace {

using CostType = GlobalEnum::CostType;
using TalentType = GlobalEnum::TalentType;

// Reads a table column that may be shorter than its neighbours: an index outside it, negative ones
// included, gives T{}, which is 0 for numbers.
template <class T>
T At(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : T{};
}

// Element 0 names the currency, element i the price of reaching level i; past the end the last price
// holds. An array without a single price asks for nothing.
void AddPrice(std::map<CostType, int>& prices, const std::vector<int>& column, int level) {
    if (column.size() < 2)
        return;
    // The price to leave `level` sits at level + 1, because element 0 is the currency. With {2,
    // 100, 200, 300}, level 0 costs 100, level 2 costs 300, and level 3 is held at the last
    // element, 300 again.
    const int last = static_cast<int>(column.size()) - 1;
    // Assignment, not a sum: if two columns name the same currency, the one added last sets the
    // price.
    prices[static_cast<CostType>(column[0])] = column[static_cast<size_t>(std::min(level + 1, last))];
}

std::int64_t Now() {
    return Core::Timer::GetNowUnix();
}

}  // namespace

// Each of the three may come out null, so the methods test them before use instead of assuming a
// complete context.
void RoleChoicesMgr::InjectFields(Injection::Injector& injector) {
    auto& ctx = injector.GetContext();
    timer = ctx.TryGet<Core::Timer>();
    tableMgr = ctx.TryGet<TableManager>();
    userModel = ctx.TryGet<UserModel>();
}

// Every access to the roster goes through here, so code that edits heroes need not care whether
// they belong to the profile or to the manager. After Dispose has cleared userModel, it answers
// with the manager's own records.
Game::RoleData& RoleChoicesMgr::Roster() {
    return userModel ? userModel->RoleData() : ownRoles_;
}

const Game::RoleData& RoleChoicesMgr::Roster() const {
    return userModel ? userModel->RoleData() : ownRoles_;
}

// Same choice as Roster(), for the hang-up: the profile's record if there is one, otherwise one
// that lasts as long as the manager.
Game::AutoRoleData& RoleChoicesMgr::AutoRoleData() {
    return userModel ? userModel->AutoRoleData() : ownAuto_;
}

const Game::AutoRoleData& RoleChoicesMgr::AutoRoleData() const {
    return userModel ? userModel->AutoRoleData() : ownAuto_;
}

// ---- start-up ----

void RoleChoicesMgr::Awake() {
    if (!userModel)
        engine::Log::Error("RoleChoicesMgr: no profile; heroes are neither shown nor kept");
    if (!tableMgr)
        engine::Log::Error("RoleChoicesMgr: no tables; the roster stays as stored");
    // Bound once and kept as a member, since the same delegate is used both to add the timer task
    // and to remove it.
    autoTick_ = Core::Delegate::From<&RoleChoicesMgr::OnAutoSecond>(this);

    auto& roles = Roster().RoleInfos;
    if (roles.empty()) {
        BuildRoster();
    } else {
        // The Fighting flag is what the records carry; the pointer has to be found again from it.
        // The first flagged hero wins, and with none flagged the pointer stays null.
        curFightingRole = nullptr;
        for (RoleInfo& role : roles)
            if (role.Fighting) {
                curFightingRole = &role;
                break;
            }
    }
    // Linking comes before the first selection, so that listeners of the select event get a hero
    // whose fragment row and top level are already set.
    LinkRows();
    SetCurSelectRole(roles.empty() ? nullptr : &roles.front());

    handles_.push_back(EventManager::UserCoinChangedEvent.Subscribe([this](int) { RaiseSelected(); }));
    handles_.push_back(EventManager::LanguageChangeEvent.Subscribe([this] { RaiseSelected(); }));
    handles_.push_back(EventManager::AddRewardHeroEvent.Subscribe(
        [this](const std::vector<int>& ids) { AddRewardRoles(ids); }));
    // This event belongs to the user model itself, unlike the global ones above, so without a
    // profile there is nothing to subscribe to.
    if (userModel)
        handles_.push_back(
            userModel->OnEveryDayResetEvent.Subscribe([this](int days) { OnEveryDayReset(days); }));

    // Picks up a hang-up stored as running: either the tick starts again or, if the day ran out
    // while the game was closed, it is marked finished here.
    HandleAutoing();
    // The tutorial's battles are tuned for the second hero, whatever was chosen before.
    if (userModel && !userModel->FinishGuide() && roles.size() > 1)
        ApplyFightRole(roles[1].RoleId);
}

// Creates one record per hero row. It does nothing without tables, which leaves the roster empty,
// and the code after it in Awake allows for that.
void RoleChoicesMgr::BuildRoster() {
    if (!tableMgr)
        return;
    std::vector<const RoleTableTable*> rows = tableMgr->GetTables<RoleTableTable>();
    // The sort is stable, so heroes with the same ShowOrder keep the order of the table. The
    // roster order decides which hero is selected first and which one fights first.
    std::stable_sort(rows.begin(), rows.end(), [](const RoleTableTable* a, const RoleTableTable* b) {
        return a->ShowOrder < b->ShowOrder;
    });
    auto& roles = Roster().RoleInfos;
    roles.reserve(rows.size());
    for (const RoleTableTable* row : rows) {
        RoleInfo info;
        info.RoleId = row->Id;
        info.Lock = row->Lock;
        info.LockCostType = static_cast<CostType>(row->CostType);
        info.LockCost = row->UnlockCost;
        info.DisintegrateFragment = row->DisintegrateFragment;
        // On a fresh roster every hero starts with its free trial; OnEveryDayReset later cuts this
        // down to a few locked ones.
        info.CurDayFreeOneTime = true;
        if (const auto* art = tableMgr->GetTableById<ArtResourceTableTable>(row->Id)) {
            info.ResId = art->ResourceId;
            info.IconId = art->IconId;
            info.AvatarId = art->AvatarId;
        } else {
            // A hero without art is still added, only without its resource, icon and avatar ids.
            engine::Log::Error("heroes: no art row for hero " + std::to_string(row->Id));
        }
        roles.push_back(std::move(info));
    }
    // Nothing is selected yet, so this neither raises nor saves.
    if (!roles.empty())
        ApplyFightRole(roles[std::min<size_t>(1, roles.size() - 1)].RoleId);
}

// Restores what depends on the tables: the pointer to each hero's fragment row and the top level,
// which is the number of entries in Lv. It runs for new and stored rosters alike.
void RoleChoicesMgr::LinkRows() {
    for (RoleInfo& role : Roster().RoleInfos) {
        const RoleFragmentTable* row =
            tableMgr ? tableMgr->GetTableById<RoleFragmentTable>(role.RoleId) : nullptr;
        // Set even when the row is null, so a hero never keeps a link from earlier; the level code
        // takes a null link as having no prices or bonuses.
        role.LinkFragmentRow(row);
        if (!row) {
            engine::Log::Warning("heroes: no fragment row for hero " + std::to_string(role.RoleId) +
                                 "; it keeps its stored top level");
            continue;
        }
        role.MaxLevel = static_cast<int>(row->Lv.size());
        // A table that shrank lowers a stored level to its new top.
        role.SetCurLevel(std::max(role.CurLevel(), 0));
    }
}

void RoleChoicesMgr::Dispose() {
    // A second call returns at once. The flag also stops OnAutoSecond if a tick still arrives
    // after disposal.
    if (std::exchange(disposed_, true))
        return;
    // Subscriptions and the timer task capture this manager, so they go first, while the timer
    // pointer is still set.
    handles_.clear();
    if (timer)
        timer->RemoveTask(autoTick_);
    // These point into records the manager may not own, so they are dropped along with the profile
    // pointer.
    curSelectRole = nullptr;
    curFightingRole = nullptr;
    roleSelectIndex = -1;
    timer = nullptr;
    tableMgr = nullptr;
    userModel = nullptr;
}

void RoleChoicesMgr::Save() {
    if (userModel)
        userModel->Save();
}

// ---- roster ----

int RoleChoicesMgr::RoleMax() const {
    return static_cast<int>(Roster().RoleInfos.size());
}

// The index is found by comparing addresses, so the pointer must be one into the roster, as
// GetRoleInfo returns, and not one into the copies from GetRoleInfos. Any other pointer leaves the
// index at -1.
void RoleChoicesMgr::SetCurSelectRole(RoleInfo* role) {
    curSelectRole = role;
    roleSelectIndex = -1;
    const auto& roles = Roster().RoleInfos;
    for (size_t i = 0; role && i < roles.size(); ++i)
        if (&roles[i] == role)
            roleSelectIndex = static_cast<int>(i);
    RaiseSelected();
}

// Also serves as a refresh: coin and language changes raise the same event for the hero already
// selected. With no selection nothing is raised.
void RoleChoicesMgr::RaiseSelected() {
    if (curSelectRole)
        OnSelectRoleEvent.BroadCastEvent(*curSelectRole);
}

// Returns copies; changes made to them do not reach the roster.
std::vector<RoleInfo> RoleChoicesMgr::GetRoleInfos() const {
    return Roster().RoleInfos;
}

// A linear search; the pointer leads into the roster vector, so edits through it change the stored
// hero. Null for an unknown id.
RoleInfo* RoleChoicesMgr::GetRoleInfo(int id) {
    for (RoleInfo& role : Roster().RoleInfos)
        if (role.RoleId == id)
            return &role;
    return nullptr;
}

const RoleInfo* RoleChoicesMgr::GetRoleInfo(int id) const {
    for (const RoleInfo& role : Roster().RoleInfos)
        if (role.RoleId == id)
            return &role;
    return nullptr;
}

std::vector<RoleInfo*> RoleChoicesMgr::GetUnlockRoles() const {
    std::vector<RoleInfo*> owned;
    // The roster is the profile's, reached through a const manager.
    auto& roles = const_cast<RoleChoicesMgr*>(this)->Roster().RoleInfos;
    for (RoleInfo& role : roles)
        if (!role.Lock)
            owned.push_back(&role);
    return owned;
}

// An unknown id counts as locked, which keeps callers from treating a hero that does not exist as
// owned. AddRewardRoles relies on this to send such ids to UnlockRole, where they are logged.
bool RoleChoicesMgr::IsLock(int id) const {
    const RoleInfo* role = GetRoleInfo(id);
    return !role || role->Lock;
}

// An unknown id clears the selection, as GetRoleInfo then gives null.
void RoleChoicesMgr::SelectRole(int id) {
    SetCurSelectRole(GetRoleInfo(id));
}

// Rewrites every flag in one pass together with the pointer, so the two cannot disagree and the
// previous fighter is cleared. Whether the hero is locked is not looked at.
void RoleChoicesMgr::ApplyFightRole(int id) {
    curFightingRole = nullptr;
    for (RoleInfo& role : Roster().RoleInfos) {
        role.Fighting = role.RoleId == id;
        if (role.Fighting)
            curFightingRole = &role;
    }
    if (!curSelectRole)
        return;
    // The select event is repeated only if the hero on show is the new fighter; the save follows
    // in either case.
    if (curSelectRole == curFightingRole)
        RaiseSelected();
    Save();
}

// ---- owning ----

bool RoleChoicesMgr::UnlockByFragment(int id) {
    // Everything that can refuse without touching the profile is checked first. A hero already
    // owned, or one priced in another currency, is turned down here.
    RoleInfo* role = GetRoleInfo(id);
    if (!role || !role->Lock || role->LockCostType != CostType::Fragment || !userModel)
        return false;
    UserModel::SaveBatch batch(*userModel);
    // Payment comes before the unlock, so a refused payment leaves the hero locked. A price of 0
    // skips the payment and unlocks directly.
    if (role->LockCost > 0 && !userModel->ChangeFragment(-role->LockCost))
        return false;
    return UnlockRole(id);
}

// The common end of every way to own a hero. It takes no payment and asks for no price; callers
// such as UnlockByFragment and ChangeAdCostProgress settle that beforehand.
bool RoleChoicesMgr::UnlockRole(int id) {
    RoleInfo* role = GetRoleInfo(id);
    if (!role) {
        engine::Log::Error("解锁失败，角色表没有此角色Id:" + std::to_string(id));
        return false;
    }
    role->Lock = false;
    // The trial is for heroes not yet owned, so it ends with the unlock.
    role->CurDayFreeOneTime = false;
    OnRoleRefreshEvent.BroadCastEvent();
    if (role == curSelectRole)
        RaiseSelected();
    Save();
    if (userModel)
        userModel->OnUnLockRoleChangedEvent.BroadCastEvent();
    Tracking::Send("unlock_heros", "英雄解锁 id:" + std::to_string(id));
    return true;
}

void RoleChoicesMgr::AddRewardRoles(const std::vector<int>& ids) {
    if (ids.empty())
        return;
    auto& pending = Roster().WillDisintegrates;
    {
        // The batch is optional because SaveBatch needs a user model. The inner scope ends it
        // before the event below is raised.
        std::optional<UserModel::SaveBatch> batch;
        if (userModel)
            batch.emplace(*userModel);
        // Appended, never replaced: a duplicate not yet converted still counts.
        for (int id : ids) {
            // Checked per id against the roster as it is by then: with ids {7, 7} and hero 7
            // locked, the first unlocks it and the second is queued as a duplicate.
            if (IsLock(id))
                UnlockRole(id);
            else
                pending.push_back(id);
        }
        Save();
    }
    // Tests the whole queue, so duplicates left from an earlier reward are announced again even if
    // this one only unlocked heroes.
    if (!pending.empty())
        OnRoleDisintegrateEvent.BroadCastEvent(pending);
}

bool RoleChoicesMgr::DisintegrateRole() {
    auto& pending = Roster().WillDisintegrates;
    std::optional<UserModel::SaveBatch> batch;
    if (userModel)
        batch.emplace(*userModel);
    // The queue is emptied before anything is paid, so code that runs during the payments finds it
    // empty and cannot pay the same duplicates twice. An id no longer on the roster leaves the
    // queue without paying.
    const std::vector<int> ids = std::exchange(pending, {});
    for (int id : ids)
        if (const RoleInfo* role = GetRoleInfo(id); role && userModel)
            userModel->AddReward(GlobalEnum::RewardType::Fragment, role->DisintegrateFragment);
    Save();
    return true;
}

const std::vector<int>& RoleChoicesMgr::WillDisintegrates() const {
    return Roster().WillDisintegrates;
}

void RoleChoicesMgr::FreeUseOnce(int id) {
    if (RoleInfo* role = GetRoleInfo(id)) {
        role->CurDayFreeOneTime = false;
        Save();
    }
}

// Counts one watched advert towards a locked hero priced in adverts; other heroes are left alone.
// With LockCost 3, the first two calls raise the progress to 1 and 2, and the third unlocks.
void RoleChoicesMgr::ChangeAdCostProgress(int id) {
    RoleInfo* role = GetRoleInfo(id);
    if (!role || !role->Lock || role->LockCostType != CostType::AD)
        return;
    ++role->CurCostProgress;
    if (role->CurCostProgress >= role->LockCost) {
        // UnlockRole raises the refresh events and saves by itself, hence the early return.
        UnlockRole(id);
        return;
    }
    OnRoleRefreshEvent.BroadCastEvent();
    if (role == curSelectRole)
        RaiseSelected();
    Save();
}

// ---- levels ----

RoleFragmentInfo RoleChoicesMgr::LevelInfoOf(const RoleFragmentTable& row, int maxLevel, int level) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its low
    // bound not to exceed the high one.
    level = std::clamp(level, 0, std::max(maxLevel, 0));
    RoleFragmentInfo info;
    AddPrice(info.CostMsgs, row.FragmentCost, level);
    AddPrice(info.CostMsgs, row.CoinCost, level);
    for (size_t i = 0; i < row.AttributeType.size(); ++i) {
        TalentType type{};
        // Attribute names are text in the table; one that is no TalentType is skipped and the rest
        // still count.
        if (!EnumUtils::TryParse<TalentType>(row.AttributeType[i], type))
            continue;
        // Level 0 gives no bonus at all, not even the start value. From level 1 on, with a start
        // of 5, a cardinality of 0.5 and LvAttribute {2, 4}, level 2 gives 5 + 0.5 × 4 = 7. A
        // column that is too short adds 0.
        info.Factors[type] = level == 0 ? 0.f
                                        : At(row.StartAttributePercent, static_cast<int>(i)) +
                                              row.CardinalityPercent * At(row.LvAttribute, level - 1);
    }
    return info;
}

RoleFragmentInfo RoleChoicesMgr::GetCurLevelInfo(const RoleInfo& role, int level) {
    const RoleFragmentTable* row = role.FragmentRow();
    return row ? LevelInfoOf(*row, role.MaxLevel, level) : RoleFragmentInfo{};
}

// Prefers the linked hero, whose MaxLevel was set in LinkRows; otherwise it goes to the table, so
// a hero missing from the roster can still be shown. nullopt means no row was found either way.
std::optional<RoleFragmentInfo> RoleChoicesMgr::GetRoleLevelFragmentInfo(int id, int level) const {
    if (const RoleInfo* role = GetRoleInfo(id); role && role->FragmentRow())
        return GetCurLevelInfo(*role, level);
    const RoleFragmentTable* row = tableMgr ? tableMgr->GetTableById<RoleFragmentTable>(id) : nullptr;
    if (!row)
        return std::nullopt;
    return LevelInfoOf(*row, static_cast<int>(row->Lv.size()), level);
}

int RoleChoicesMgr::CurSelectRoleLevelUp() {
    RoleInfo* role = curSelectRole;
    if (!role || !userModel)
        return 0;
    // The top is tested before the row, so a hero at its stored top answers -1 even when it has no
    // fragment row.
    if (role->IsMaxLevel())
        return -1;
    if (!role->FragmentRow())
        return 0;
    // Asked for the current level, CostMsgs holds the price of the step to the next one.
    const RoleFragmentInfo info = GetCurLevelInfo(*role, role->CurLevel());
    // Every price is checked before any is paid: short of one currency spends none of the other.
    for (const auto& [type, amount] : info.CostMsgs)
        if (!userModel->IsCanCost(type, amount))
            return 0;
    {
        UserModel::SaveBatch batch(*userModel);
        for (const auto& [type, amount] : info.CostMsgs)
            if (amount != 0)
                userModel->ReallyCost(type, amount);
        role->SetCurLevel(role->CurLevel() + 1);
        Save();
    }
    // Raised after the level is stored and the batch has ended, so listeners read the new level
    // and the remaining currencies.
    OnRoleRefreshEvent.BroadCastEvent();
    RaiseSelected();
    return 1;
}

// ---- daily trials ----

void RoleChoicesMgr::OnEveryDayReset(int) {
    // Listeners called from here are covered too: an exception from one of them is logged and does
    // not reach the code that raised the day reset.
    try {
        auto& roles = Roster().RoleInfos;
        std::vector<RoleInfo*> locked;
        for (RoleInfo& role : roles) {
            // Cleared for owned heroes as well, so a trial not used yesterday does not carry over.
            role.CurDayFreeOneTime = false;
            if (role.Lock)
                locked.push_back(&role);
        }
        const int count = static_cast<int>(locked.size());
        // The drawn values index `locked`, not the roster. The count is capped by what is there:
        // five locked heroes give three trials, two give two, none gives an empty draw.
        for (int index : Tools::GetRandomNoRepeatArray(0, count, std::min(count, freeUseMax)))
            locked[static_cast<size_t>(index)]->CurDayFreeOneTime = true;
        Save();
        OnRoleRefreshEvent.BroadCastEvent();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("处理角色试用：") + e.what());
    }
}

// ---- hang-up ----

bool RoleChoicesMgr::AddAutoRole(int id) {
    auto& data = AutoRoleData();
    const RoleInfo* role = GetRoleInfo(id);
    const bool listed = std::any_of(data.AutoRoleInfos.begin(), data.AutoRoleInfos.end(),
                                    [id](const RoleInfo& r) { return r.RoleId == id; });
    if (data.AutoState != AutoIdle || !role || listed ||
        static_cast<int>(data.AutoRoleInfos.size()) >= MaxAutoCount) {
        engine::Log::Warning("heroes: hero " + std::to_string(id) + " not sent on the hang-up (state " +
                             std::to_string(data.AutoState) + ", " +
                             std::to_string(data.AutoRoleInfos.size()) + " sent" +
                             (role ? "" : ", not on the roster") + (listed ? ", already sent" : "") + ")");
        return false;
    }
    // A copy of the hero goes on the list, so levels gained later do not show in it; GetAutoReward
    // makes up for that.
    data.AutoRoleInfos.push_back(*role);
    Save();
    OnAutoRoleRefreshEvent.BroadCastEvent();
    return true;
}

std::vector<RewardInfo> RoleChoicesMgr::AutoRewardOf(const AutoBattleTable& row,
                                                     const std::vector<RoleInfo>& heroes,
                                                     const TableManager& tables) {
    std::vector<RewardInfo> rewards;
    try {
        double sum = 0.0;
        // Each hero adds a flat share plus one per level. With 0.1 per hero and 0.02 per level,
        // heroes at levels 0 and 5 add 0.1 + 0.2 = 0.3, so a base of 800 pays 1.3 × 800 = 1040.
        for (const RoleInfo& hero : heroes)
            sum += static_cast<double>(row.PerRoleRewardPercent) +
                   static_cast<double>(row.PerStarRewardPercent) * hero.CurLevel();
        std::set<int> seen;
        for (size_t k = 0; k < row.RewardId.size(); ++k) {
            const int id = row.RewardId[k];
            const auto* item = tables.GetTableById<RewardItemTable>(id);
            // An item without a row is skipped, and of a repeated id only the first counts, with
            // the amount at its own position k.
            if (!item || !seen.insert(id).second)
                continue;
            if (k >= row.RewardNum.size()) {
                engine::Log::Error("heroes: hang-up reward " + std::to_string(id) + " has no amount");
                continue;
            }
            // Trimmed to six decimals first: 1.3 × 800 in floats is a hair below 1040.
            const double amount = std::floor(Tools::RoundToEven((sum + 1.0) * row.RewardNum[k], 6));
            RewardInfo info;
            info.RewardId = id;
            // Clamped before the cast, because converting a double outside the range of int is
            // undefined behaviour.
            info.Num = static_cast<int>(std::clamp(amount, 0.0, double(std::numeric_limits<int>::max())));
            info.RewardType = static_cast<GlobalEnum::RewardType>(item->Type);
            info.DesId = item->Description;
            if (const auto* art = tables.GetTableById<ArtResourceTableTable>(id))
                info.IconId = art->IconId;
            rewards.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TakeAutoReward 异常:") + e.what());
    }
    return rewards;
}

std::vector<RewardInfo> RoleChoicesMgr::GetAutoReward() const {
    const auto* row = tableMgr ? tableMgr->GetTableById<AutoBattleTable>(GameConfig::AutoBattleId) : nullptr;
    if (!row)
        return {};
    // A hero levelled after it was sent pays at its level now, as its roster entry shows it.
    std::vector<RoleInfo> heroes = AutoRoleData().AutoRoleInfos;
    // Works on a copy of the list, so asking for the reward changes nothing in the profile. The
    // top level is set before the level, so the level is held against the hero's present top.
    for (RoleInfo& hero : heroes)
        if (const RoleInfo* now = GetRoleInfo(hero.RoleId)) {
            hero.MaxLevel = now->MaxLevel;
            hero.SetCurLevel(now->CurLevel());
        }
    return AutoRewardOf(*row, heroes, *tableMgr);
}

bool RoleChoicesMgr::ChangeAutoRoleState(int state) {
    auto& data = AutoRoleData();
    // The argument is a request, not just a value to store: asking for AutoFinished means taking
    // the reward and ends in AutoIdle. All refusals come before the first change.
    if (state < AutoIdle || state > AutoFinished) {
        engine::Log::Error("ChangeAutoRoleState 状态不合法:" + std::to_string(state));
        return false;
    }
    if (state == AutoRunning && (data.AutoState != AutoIdle || data.AutoRoleInfos.empty())) {
        engine::Log::Warning("heroes: hang-up not started (state " + std::to_string(data.AutoState) + ", " +
                             std::to_string(data.AutoRoleInfos.size()) + " heroes)");
        return false;
    }
    if (state == AutoFinished && data.AutoState != AutoFinished) {
        engine::Log::Warning("heroes: hang-up reward refused, the hang-up is " +
                             std::string(data.AutoState == AutoRunning ? "still running" : "not started"));
        return false;
    }
    std::optional<UserModel::SaveBatch> batch;
    if (userModel)
        batch.emplace(*userModel);
    if (state == AutoRunning) {
        // Only the start is stored; both HandleAutoing and the tick work out the time gone from
        // it, so the count goes on while the game is closed.
        data.StartAutoBattleTime = static_cast<int>(Now());
        data.AutoState = AutoRunning;
    } else if (state == AutoFinished) {
        Tracking::Send("ok_hangup", "挂机成功");
        // The reward is worked out from the list of heroes, so it has to be paid before that list
        // is cleared.
        for (const RewardInfo& reward : GetAutoReward())
            if (userModel) {
                const std::vector<int> item{reward.RewardId};
                userModel->AddReward(reward.RewardType, reward.Num, &item);
            }
        data.AutoRoleInfos.clear();
        data.AutoState = AutoIdle;
    } else {
        // Going back to idle pays nothing and leaves the sent heroes on the list.
        data.AutoState = AutoIdle;
    }
    // Called after the state is set, as it acts on it: running starts the tick, idle removes it
    // and zeroes the counters.
    HandleAutoing();
    Save();
    OnAutoRoleRefreshEvent.BroadCastEvent();
    return true;
}

int RoleChoicesMgr::RefreshDownTime() const {
    const auto& data = AutoRoleData();
    return data.AutoState == AutoRunning ? std::max(data.RefreshDownTime, 0) : 0;
}

void RoleChoicesMgr::HandleAutoing() {
    auto& data = AutoRoleData();
    // Removed first in every case, so repeated calls never leave two ticks running.
    if (timer)
        timer->RemoveTask(autoTick_);
    if (data.AutoState != AutoRunning) {
        data.RefreshDownTime = 0;
        data.AddTime = 0;
        return;
    }
    // A clock set back before the start counts as no time gone, not as time owed.
    const std::int64_t elapsed = std::max<std::int64_t>(0, Now() - data.StartAutoBattleTime);
    // A full day or more since the start, say 90000 s, is held at 86400 and finishes the hang-up
    // without starting a tick.
    if (elapsed >= OnedaySecond) {
        data.AddTime = OnedaySecond;
        data.RefreshDownTime = 0;
        data.AutoState = AutoFinished;
        Save();
        OnAutoRoleRefreshEvent.BroadCastEvent();
        return;
    }
    data.AddTime = static_cast<int>(elapsed);
    data.RefreshDownTime = OnedaySecond - data.AddTime;
    if (timer)
        timer->AddTask(1.0, true, autoTick_, false, true);
}

void RoleChoicesMgr::OnAutoSecond() {
    if (disposed_)
        return;
    auto& data = AutoRoleData();
    if (data.AutoState != AutoRunning) {
        if (timer)
            timer->RemoveTask(autoTick_);
        return;
    }
    // The wall clock wins when it is ahead: time spent in the background counts too.
    const std::int64_t elapsed = std::max<std::int64_t>(0, Now() - data.StartAutoBattleTime);
    // Moves on by at least one second per tick. At AddTime 100 with the clock showing 160 s gone,
    // it jumps to 160; with the clock set back it goes to 101. The cap keeps the time left from
    // going below 0.
    data.AddTime = static_cast<int>(
        std::min<std::int64_t>(std::max<std::int64_t>(data.AddTime + 1, elapsed), OnedaySecond));
    data.RefreshDownTime = OnedaySecond - data.AddTime;
    // Sent before the finish is handled, so listeners also get the final 0.
    OnAutoRoleTimeUpdateEvent.BroadCastEvent(data.RefreshDownTime);
    if (data.RefreshDownTime > 0)
        return;
    data.RefreshDownTime = 0;
    data.AutoState = AutoFinished;
    if (timer)
        timer->RemoveTask(autoTick_);
    Save();
    OnAutoRoleRefreshEvent.BroadCastEvent();
}

// ---- lookups ----

const ActiveSkillTableTable* RoleChoicesMgr::GetSkillTable(const RoleTableTable& role) const {
    // Found by the hero's exclusive skill id, whereas art rows share the hero's own id. Null
    // without tables or a matching row, as for the other lookups.
    return tableMgr ? tableMgr->GetTableById<ActiveSkillTableTable>(role.ExclusiveSkillId) : nullptr;
}

const ArtResourceTableTable* RoleChoicesMgr::GetResTable(const RoleTableTable& role) const {
    return tableMgr ? tableMgr->GetTableById<ArtResourceTableTable>(role.Id) : nullptr;
}

const RoleTableTable* RoleChoicesMgr::GetRoleTable(int id) const {
    return tableMgr ? tableMgr->GetTableById<RoleTableTable>(id) : nullptr;
}

}  // namespace Game
