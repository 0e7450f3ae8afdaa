// UserModel: the lifecycle, power recovery online and offline, and the day change.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Delegate.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "world/SaveMgr.h"

namespace Game {

void UserModel::InjectFields(Injection::Injector& injector) {
    saveMgr = injector.Get<SaveMgr>();
    timer = injector.Get<Core::Timer>();
}

void UserModel::Init(const UserInfo& userInfo, const GameInitTable* initTable) {
    userInfo_ = userInfo;
    if (initTable) {
        reLifeAdsNum = initTable->RelifeAdsNum;
        resetTalentAdsNum = initTable->ResetTalentAdsNum;
        takeAllAdsNum = initTable->TakeAllSkillAdsNum;
        everyDayAdLimit = initTable->AdsNum;
        talentNum = initTable->TalentNum;
    }
    // Our own reset first, so the other managers' listeners see the reset profile.
    dayResetSelf_ = OnEveryDayResetEvent.Subscribe([this](int days) { OnEveryDayResetData(days); });
    exitHandle_ = EventManager::GameExitEvent.Subscribe([this] { OnGameExit(); });
    resumeHandle_ = EventManager::GameResumeEvent.Subscribe([this] { OnGameResume(); });
    globalInitHandle_ = EventManager::GlobalInitFinish.Subscribe([this] { OnGlobalInitFinish(); });
    // One kill per notice, whatever count the battle reports; saved with the next change.
    killHandle_ = EventManager::PlayerKillMonsterCountChangedEvent.Subscribe([this](int) {
        if (userInfo_.KillMonster < std::numeric_limits<int>::max())
            ++userInfo_.KillMonster;
    });
    initialised_ = true;
    OnLogin();
    ApplyLanguageAtStart();
    RegisterTick();
}

void UserModel::Dispose() {
    if (initialised_)
        LocalSavePowerTime();
    UnregisterTick();
    dayResetSelf_ = {};
    exitHandle_ = {};
    resumeHandle_ = {};
    globalInitHandle_ = {};
    killHandle_ = {};
    saveMgr = nullptr;
    timer = nullptr;
    initialised_ = false;
}

void UserModel::ApplyLanguageAtStart() {
    // A language given on the command line wins for this run and is not stored.
    if (LanguageMgr::Forced()) {
        LanguageMgr::ChangeDefaultLanguage();
        return;
    }
    if (userInfo_.CurLanguage > 0 && userInfo_.CurLanguage <= GameConfig::LastLanguageType) {
        LanguageMgr::ChangeType(static_cast<LanguageType>(userInfo_.CurLanguage));
        return;
    }
    LanguageMgr::ChangeDefaultLanguage();
    userInfo_.CurLanguage = static_cast<int>(LanguageMgr::NowType());
}

// ---- focus ----

void UserModel::OnGameExit() {
    {
        SaveBatch batch(*this);
        LocalSavePowerTime();
        Save();
    }
    UnregisterTick();
}

void UserModel::OnGameResume() {
    RegisterTick();
    SaveBatch batch(*this);
    OnLogin();
    // Once the home screen has been built, a new day found now is not kept waiting for the next build.
    if (globalInitSeen_)
        DispatchDayReset();
}

void UserModel::RegisterTick() {
    if (!timer)
        return;
    UnregisterTick();
    timer->OneSecondTickIgnorePauseListener.Add(Core::Delegate::From<&UserModel::OnPowerTick>(this));
}

void UserModel::UnregisterTick() {
    if (timer)
        timer->OneSecondTickIgnorePauseListener.Remove(Core::Delegate::From<&UserModel::OnPowerTick>(this));
}

// ---- power ----

void UserModel::OnPowerTick() {
    if (userInfo_.PowerRecovery > 0 && ++powerTimePassed >= userInfo_.PowerRecovery) {
        powerTimePassed = 0;
        SaveBatch batch(*this);
        // A point earned online moves the logout mark with it: after a crash the time since this point
        // counts as offline, and nothing before it counts twice.
        if (engine::Settings* s = Store()) {
            s->SetInt64(LastLoginOutTime, Core::Timer::GetNowUnix());
            s->SetInt(PreOffLineHavePassTime, 0);
        }
        if (!ChangePower(1))
            Save();
    }
    // A day that changes while the game runs.
    if (userInfo_.LastLoginTime != Tools::TodayText() && Tools::IsLargeTime(userInfo_.LastLoginTime)) {
        SaveBatch batch(*this);
        SetLoginTime();
        if (globalInitSeen_)
            DispatchDayReset();
    }
}

void UserModel::OnLogin() {
    SaveBatch batch(*this);
    // Without a focus loss since the last use there is no new time away (a second resume in a row).
    if (!offlineConsumed_) {
        engine::Settings* s = Store();
        const std::int64_t last = s ? s->GetInt64(LastLoginOutTime, 0) : 0;
        HandleOfflineTime(Core::Timer::GetNowUnix() - last);
    }
    SetLoginTime();
}

void UserModel::HandleOfflineTime(std::int64_t seconds) {
    SaveBatch batch(*this);
    engine::Settings* s = Store();
    std::int64_t before = s ? s->GetInt64(PreOffLineHavePassTime, 0) : 0;
    // A clock set back gives no time, never lost power.
    seconds = std::max<std::int64_t>(seconds, 0);
    before = std::clamp<std::int64_t>(before, 0, GameConfig::OfflineTimeGuard);
    std::int64_t elapsed = seconds + before;
    if (elapsed >= GameConfig::OfflineTimeGuard)
        elapsed = 0;  // never stored
    // Used up before anything is paid: the keys go to disk in the same write as the power.
    if (s) {
        s->SetInt(PreOffLineHavePassTime, 0);
        s->SetInt64(LastLoginOutTime, Core::Timer::GetNowUnix());
    }
    offlineConsumed_ = true;
    const int recovery = userInfo_.PowerRecovery;
    if (recovery <= 0) {
        powerTimePassed = 0;
    } else {
        const std::int64_t gained = elapsed / recovery;
        powerTimePassed = static_cast<int>(elapsed % recovery);
        if (gained > 0)
            ChangePower(static_cast<int>(std::min<std::int64_t>(gained, std::numeric_limits<int>::max())));
    }
    FlushSettings();
}

void UserModel::LocalSavePowerTime() {
    // Already marked since the last login (an exit, then the end of the process): a second mark would
    // overwrite the banked seconds with none.
    if (!offlineConsumed_)
        return;
    if (engine::Settings* s = Store()) {
        s->SetInt64(LastLoginOutTime, Core::Timer::GetNowUnix());
        s->SetInt(PreOffLineHavePassTime, powerTimePassed);
    }
    FlushSettings();
    powerTimePassed = 0;
    offlineConsumed_ = false;
}

// ---- days ----

void UserModel::SetLoginTime() {
    // A change found earlier and not yet dispatched stays pending.
    if (Tools::IsLargeTime(userInfo_.LastLoginTime)) {
        const int distance = Tools::DistanceLastTime(userInfo_.LastLoginTime);
        pendingDays_ += distance < 366 ? distance : 0;
        isSecondDayOnline = true;
    }
    userInfo_.LastLoginTime = Tools::TodayText();
    Save();
}

void UserModel::OnGlobalInitFinish() {
    globalInitSeen_ = true;
    DispatchDayReset();
}

void UserModel::DispatchDayReset() {
    if (!isSecondDayOnline)
        return;
    const int days = pendingDays_;
    pendingDays_ = 0;
    isSecondDayOnline = false;
    // Every listener's change reaches the disk in one write, after the last of them.
    SaveBatch batch(*this);
    engine::Log::Info("profile: new day (" + std::to_string(days) + " days since the last login)");
    OnEveryDayResetEvent.BroadCastEvent(days);
    Save();
}

void UserModel::OnEveryDayResetData(int) {
    userInfo_.TodayAdCount = 0;
    userInfo_.Power = userInfo_.PowerLimit;
    userInfo_.TodayPowerAds = 0;
    userInfo_.TodayCoinAds = 0;
}

}  // namespace Game
