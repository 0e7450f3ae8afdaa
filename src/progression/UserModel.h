#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/events/FEvent.h"
#include "core/events/IRelease.h"
#include "progression/LanguageMgr.h"
#include "progression/UserInfo.h"
#include "tables/rows/GameInitTable.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace engine {
class Settings;
}

namespace Game {

namespace Core {
class Timer;
}
class SaveMgr;

// The single owner of the player's profile (UserInfo): currencies, power and its recovery over real
// time, the daily counters, map progress, audio, language and tutorial flags, and the sub-records the
// home screens change in place. Every currency change goes through here, raises its event with the new
// total and saves the whole profile. It also finds the first start of a new day and converts time spent
// closed or in the background into power.
//
// Saving is batched by SaveBatch: a multi-step change marks its state, pays, and reaches the disk in one
// write, with the logout keys of the settings store in that same write.
class UserModel : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;
    // Settings keys outside the record.
    static constexpr std::string_view LastLoginOutTime = "LastLoginOutTime";
    static constexpr std::string_view PreOffLineHavePassTime = "PreOffLineHavePassTime";

    using RewardType = GlobalEnum::RewardType;
    using CostType = GlobalEnum::CostType;
    using LanguageType = LanguageMgr::LanguageType;

    // Defers the profile's saves (and settings flushes) until the outermost batch ends, then writes once
    // if anything asked to be written.
    class SaveBatch {
      public:
        explicit SaveBatch(UserModel& model) : model_(model) { ++model_.batchDepth_; }
        ~SaveBatch() { model_.EndBatch(); }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        UserModel& model_;
    };

    ~UserModel() override;

    void InjectFields(Injection::Injector& injector) override;
    // Takes the record, copies the tuning values, subscribes, logs in (offline power, new day), applies
    // the language and starts the power tick. The row may be null.
    void Init(const UserInfo& userInfo, const GameInitTable* initTable);
    void Dispose() override;
    bool Initialised() const { return initialised_; }

    // ---- changes ----

    // The generic rule: 0 refused; a gain capped at limit (when not 0); a spend larger than the value
    // refused. On a change: store, callback with the new value, save, true.
    bool Change(int& value, int amount, const std::function<void(int)>& callback, int limit = 0);
    // A spend with recover = true also counts into CostedCoin (refunded by a talent reset).
    bool ChangeCoin(int amount, bool recover);
    // Refunds CostedCoin; does not save.
    void ResetCoin();
    bool ChangePower(int amount);
    bool ChangeFragment(int amount);
    bool ChangeAdTicket(int amount);
    bool ChangeDiamond(int amount);
    bool ChangeAd2Coin();
    void AddReward(RewardType type, int amount, const std::vector<int>* heroIds = nullptr,
                   bool useDefault = false);
    bool ReallyCost(CostType type, int amount);
    bool IsCanCost(CostType type, int amount) const;
    int GetCurNumByCostType(CostType type) const;
    bool UseTodayAdTimes(RewardType type);
    int GetTodayAdTimes(RewardType type) const;
    void ChangeTodayAdCount();
    void ChangeSign(int signIndex);
    void ChangeAudio(bool on);
    void ChangeLanguage(LanguageType type);
    void ChangeGuide(bool finished);
    // Does not save: the caller saves.
    void ChangeMaxMapId(int mapId);
    void ChangeTalentInfo(const Game::TalentData& data);
    // Writes the whole record (deferred inside a SaveBatch).
    void Save();

    // ---- events ----
    FEvent<> OnUnLockRoleChangedEvent;
    FEvent<bool> AudioSateChangeEvent;
    FEvent<int> OnEveryDayResetEvent;  // days passed since the last login
    FEvent<LanguageType> OnLanguageChangeEvent;

    // ---- read-only ----
    const UserInfo& Info() const { return userInfo_; }
    int ReleaseCoin() const { return userInfo_.ReleaseCoin; }
    int CostedCoin() const { return userInfo_.CostedCoin; }
    int Diamond() const { return userInfo_.Diamond; }
    int Fragment() const { return userInfo_.Fragment; }
    int AdTicket() const { return userInfo_.AdTicket; }
    int Power() const { return userInfo_.Power; }
    int PowerLimit() const { return userInfo_.PowerLimit; }
    int MapId() const { return userInfo_.MapId; }
    int KillMonster() const { return userInfo_.KillMonster; }
    bool AudioState() const { return userInfo_.AudioState; }
    int SignIndex() const { return userInfo_.SignIndex; }
    const std::string& LastSignTime() const { return userInfo_.LastSignTime; }
    int CurLanguage() const { return userInfo_.CurLanguage; }
    bool FinishGuide() const { return userInfo_.FinishGuide; }
    int Ad2Coins() const { return userInfo_.Ad2Coins; }
    int Ad2Powers() const { return userInfo_.Ad2Powers; }
    int AdCoinLimitTimes() const { return userInfo_.AdCoinLimitTimes; }
    int TodayCoinAds() const { return userInfo_.TodayCoinAds; }
    int AdPowerLimitTimes() const { return userInfo_.AdPowerLimitTimes; }
    int TodayPowerAds() const { return userInfo_.TodayPowerAds; }
    int DiamondAdTicketCost() const { return userInfo_.DiamondAdTicketCost; }
    int DiamondAdTicketReward() const { return userInfo_.DiamondAdTicketReward; }
    int DiamondPowerCost() const { return userInfo_.DiamondPowerCost; }
    int DiamondPowerReward() const { return userInfo_.DiamondPowerReward; }
    // The home screens change these in place.
    Game::RoleData& RoleData() { return userInfo_.RoleData; }
    Game::AutoRoleData& AutoRoleData() { return userInfo_.AutoRoleData; }
    Game::TalentData& TalentData() { return userInfo_.TalentData; }
    Game::ShopData& ShopData() { return userInfo_.ShopData; }
    Game::GiftData& GiftData() { return userInfo_.GiftData; }
    bool TodayAdCountLimit() const { return userInfo_.TodayAdCount > everyDayAdLimit; }
    int RelifeAdsNum() const { return reLifeAdsNum; }
    int ResetTalentAdsNum() const { return resetTalentAdsNum; }
    int TakeAllAdsNum() const { return takeAllAdsNum; }
    int TalentNum() const { return talentNum; }
    bool IsSecondDayOnline() const { return isSecondDayOnline; }
    int PendingDays() const { return pendingDays_; }
    int PowerTimePassed() const { return powerTimePassed; }

  private:
    // ---- login, power and days ----

    // Offline power for the time away, then the new-day check; one write.
    void OnLogin();
    void HandleOfflineTime(std::int64_t seconds);
    void LocalSavePowerTime();
    void SetLoginTime();
    void OnGlobalInitFinish();
    void OnEveryDayResetData(int days);

    void EndBatch();
    void WriteNow();
    void FlushSettings();
    engine::Settings* Store() const;
    void OnGameExit();
    void OnGameResume();
    void OnPowerTick();
    void RegisterTick();
    void UnregisterTick();
    void DispatchDayReset();
    void ApplyLanguageAtStart();
    static bool Raise(const FEvent<int>& event, int value);

    SaveMgr* saveMgr = nullptr;
    Core::Timer* timer = nullptr;
    UserInfo userInfo_;
    int reLifeAdsNum = 0;
    int resetTalentAdsNum = 0;
    int takeAllAdsNum = 0;
    int everyDayAdLimit = 0;
    int talentNum = 0;
    bool isSecondDayOnline = false;
    int pendingDays_ = 0;
    int powerTimePassed = 0;
    // The first home build has been seen: later day changes are dispatched as they are found.
    bool globalInitSeen_ = false;
    // The stored logout time has been used; only a new focus loss makes more offline time.
    bool offlineConsumed_ = false;
    bool initialised_ = false;
    int batchDepth_ = 0;
    bool savePending_ = false;
    bool flushPending_ = false;
    EventHandle dayResetSelf_;
    EventHandle exitHandle_;
    EventHandle resumeHandle_;
    EventHandle globalInitHandle_;
    EventHandle killHandle_;
};

}  // namespace Game
