/*
 * Changes the balances, counters and flags of the live profile record and gets them to disk.
 * Currency gains and spends go through Change or ChangeCoin, which check the amount, store the new
 * total, raise the event and then call Save. Save writes at once or, inside a SaveBatch, just sets
 * a flag, and EndBatch makes the one write when the outermost batch closes. AddReward and
 * ReallyCost map a type onto those same currency methods, so the same refusals apply to them.
 */
#include "progression/UserModel.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/GameConfig.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"
#include "progression/ProfileCodec.h"
#include "world/SaveMgr.h"

namespace Game {

UserModel::~UserModel() {
    // The tick delegate is bound to this object, so it must be gone before the memory is. After
    // Dispose the timer is null and this does nothing.
    UnregisterTick();
}

bool UserModel::Raise(const FEvent<int>& event, int value) {
    event.BroadCastEvent(value);
    return true;
}

// True means the change was accepted, not that the value moved: a gain at the limit still runs the
// callback and saves. False leaves the value untouched with no callback and no save.
bool UserModel::Change(int& value, int amount, const std::function<void(int)>& callback, int limit) {
    if (amount == 0)
        return false;
    // Wide sums: a huge reward must not wrap round into a loss.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    std::int64_t next = sum;
    if (amount > 0) {
        if (limit != 0 && sum > limit)
            next = limit;
        next = std::min<std::int64_t>(next, std::numeric_limits<int>::max());
    } else if (sum < 0) {
        return false;
    }
    value = static_cast<int>(next);
    if (callback)
        callback(value);
    Save();
    return true;
}

bool UserModel::ChangeCoin(int amount, bool recover) {
    if (amount == 0)
        return false;
    const std::int64_t sum = static_cast<std::int64_t>(userInfo_.ReleaseCoin) + amount;
    if (amount < 0 && sum < 0)
        return false;
    userInfo_.ReleaseCoin = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    // Counted before the broadcast, so listeners see both totals updated. With 100 coins and 20
    // already counted, a recoverable spend of 30 leaves 70 and 50, and ResetCoin then gives 120
    // and 0.
    if (amount < 0 && recover)
        userInfo_.CostedCoin += -amount;
    EventManager::UserCoinChangedEvent.BroadCastEvent(userInfo_.ReleaseCoin);
    Save();
    return true;
}

void UserModel::ResetCoin() {
    userInfo_.ReleaseCoin += userInfo_.CostedCoin;
    userInfo_.CostedCoin = 0;
    EventManager::UserCoinChangedEvent.BroadCastEvent(userInfo_.ReleaseCoin);
}

bool UserModel::ChangePower(int amount) {
    // With 28 power and a limit of 30, a gain of 5 ends at 30. A PowerLimit of 0 means no cap.
    return Change(
        userInfo_.Power, amount, [](int v) { EventManager::UserPowerChangedEvent.BroadCastEvent(v); },
        userInfo_.PowerLimit);
}

bool UserModel::ChangeFragment(int amount) {
    return Change(userInfo_.Fragment, amount,
                  [](int v) { EventManager::UserFragmentChangedEvent.BroadCastEvent(v); });
}

bool UserModel::ChangeAdTicket(int amount) {
    return Change(userInfo_.AdTicket, amount,
                  [](int v) { EventManager::UserAdTicketChangedEvent.BroadCastEvent(v); });
}

bool UserModel::ChangeDiamond(int amount) {
    return Change(userInfo_.Diamond, amount,
                  [](int v) { EventManager::UserDiamondChangedEvent.BroadCastEvent(v); });
}

bool UserModel::ChangeAd2Coin() {
    return ChangeCoin(userInfo_.Ad2Coins, false);
}

void UserModel::AddReward(RewardType type, int amount, const std::vector<int>* heroIds, bool useDefault) {
    // The sign is dropped, so a reward of -50 grants 50. The smallest int has no positive
    // counterpart in int, hence the special case.
    const int n =
        amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(amount);
    switch (type) {
        case RewardType::Coin:
            ChangeCoin(useDefault ? userInfo_.Ad2Coins : n, false);
            break;
        case RewardType::Fragment:
            ChangeFragment(n);
            break;
        case RewardType::Power:
            ChangePower(useDefault ? userInfo_.Ad2Powers : n);
            break;
        case RewardType::AdTicket:
            ChangeAdTicket(n);
            break;
        case RewardType::Diamond:
            ChangeDiamond(n);
            break;
        case RewardType::Hero:
            if (heroIds && !heroIds->empty())
                EventManager::AddRewardHeroEvent.BroadCastEvent(*heroIds);
            break;
        case RewardType::KillMonster:
            break;
    }
}

bool UserModel::ReallyCost(CostType type, int amount) {
    // 50 and -50 both spend 50. An amount of 0 returns false, although IsCanCost accepts it.
    const int n = -std::abs(amount);
    switch (type) {
        case CostType::Coin:
            return ChangeCoin(n, false);
        case CostType::Fragment:
            return ChangeFragment(n);
        case CostType::Diamond:
            return ChangeDiamond(n);
        default:
            return false;
    }
}

bool UserModel::IsCanCost(CostType type, int amount) const {
    // Types without a balance count as 0, so they pass for an amount of 0 alone.
    return static_cast<std::int64_t>(GetCurNumByCostType(type)) >= std::llabs(amount);
}

int UserModel::GetCurNumByCostType(CostType type) const {
    switch (type) {
        case CostType::Coin:
            return userInfo_.ReleaseCoin;
        case CostType::Fragment:
            return userInfo_.Fragment;
        case CostType::Diamond:
            return userInfo_.Diamond;
        default:
            return 0;
    }
}

bool UserModel::UseTodayAdTimes(RewardType type) {
    int* used = nullptr;
    int limit = 0;
    if (type == RewardType::Coin) {
        used = &userInfo_.TodayCoinAds;
        limit = userInfo_.AdCoinLimitTimes;
    } else if (type == RewardType::Power) {
        used = &userInfo_.TodayPowerAds;
        limit = userInfo_.AdPowerLimitTimes;
    } else {
        return false;
    }
    // Counted first, then put back if over. With a limit of 5, the fifth use returns true and is
    // saved; the sixth reaches 6, returns to 5 and gives false without a save.
    ++*used;
    if (*used > limit) {
        *used = limit;
        return false;
    }
    Save();
    return true;
}

int UserModel::GetTodayAdTimes(RewardType type) const {
    if (type == RewardType::Power)
        return userInfo_.AdPowerLimitTimes - userInfo_.TodayPowerAds;
    if (type == RewardType::Coin)
        return userInfo_.AdCoinLimitTimes - userInfo_.TodayCoinAds;
    return 0;
}

void UserModel::ChangeTodayAdCount() {
    ++userInfo_.TodayAdCount;
    Save();
}

void UserModel::ChangeSign(int signIndex) {
    userInfo_.SignIndex = signIndex;
    userInfo_.LastSignTime = Tools::TodayText();
    Save();
}

void UserModel::ChangeAudio(bool on) {
    userInfo_.AudioState = on;
    AudioSateChangeEvent.BroadCastEvent(on);
    Save();
}

void UserModel::ChangeLanguage(LanguageType type) {
    // Until FinishGuide is set, the write sets this field back to 0, so listeners should rely on
    // the event's argument.
    userInfo_.CurLanguage = static_cast<int>(type);
    OnLanguageChangeEvent.BroadCastEvent(type);
    Save();
}

void UserModel::ChangeGuide(bool finished) {
    userInfo_.FinishGuide = finished;
    if (finished)
        userInfo_.MapId = GameConfig::GuideFinishMapId;
    Save();
}

void UserModel::ChangeMaxMapId(int mapId) {
    userInfo_.MapId = mapId;
}

void UserModel::ChangeTalentInfo(const Game::TalentData& data) {
    userInfo_.TalentData = data;
    Save();
}

// ---- saving ----

void UserModel::Save() {
    if (batchDepth_ > 0) {
        savePending_ = true;
        return;
    }
    WriteNow();
}

void UserModel::WriteNow() {
    savePending_ = false;
    flushPending_ = false;
    // Until the tutorial is done the language is detected again at every start.
    if (!userInfo_.FinishGuide)
        userInfo_.CurLanguage = 0;
    if (saveMgr)
        saveMgr->Save(std::string(GameConfig::UserInfo), ProfileCodec::Write(userInfo_));
}

void UserModel::FlushSettings() {
    if (batchDepth_ > 0) {
        flushPending_ = true;
        return;
    }
    flushPending_ = false;
    if (saveMgr)
        saveMgr->Flush();
}

void UserModel::EndBatch() {
    // The depth drops before the pending work runs; otherwise FlushSettings would see an open
    // batch and defer itself again.
    if (--batchDepth_ > 0)
        return;
    // The profile's write carries every settings key set meanwhile.
    if (savePending_)
        WriteNow();
    else if (flushPending_)
        FlushSettings();
}

engine::Settings* UserModel::Store() const {
    engine::Engine* e = engine::Engine::TryGet();
    return e ? &e->GetSettings() : nullptr;
}

}  // namespace Game
