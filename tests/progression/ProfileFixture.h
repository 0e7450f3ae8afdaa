#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../core/CoreTestSupport.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "engine/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/testing/Headless.h"
#include "progression/LanguageMgr.h"
#include "progression/ProfileCodec.h"
#include "progression/ProfileLoader.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "world/LoaderAssetMgr.h"
#include "world/SaveMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace profiletest {

// 2026-01-01 00:00:00 UTC; the fixture runs in UTC so days change at these instants.
constexpr std::int64_t kNewYear2026 = 1767225600;
constexpr std::int64_t kDay = 86400;

// A profile played for a while: today's login, power 10 of 30, 300 s per point.
inline Game::UserInfo PlayedProfile() {
    Game::UserInfo info;
    info.LastLoginTime = "2026/1/1";
    info.Power = 10;
    info.PowerLimit = 30;
    info.PowerRecovery = 300;
    info.ReleaseCoin = 1000;
    info.Fragment = 20;
    info.Diamond = 9;
    info.AdTicket = 3;
    info.Ad2Coins = 300;
    info.Ad2Powers = 10;
    info.AdCoinLimitTimes = 5;
    info.AdPowerLimitTimes = 5;
    info.MapId = 101;
    info.FinishGuide = true;
    return info;
}

// A headless engine (own data folder and settings, manual clock), the game's timer, the save manager,
// the shipped tables and a profile model started as the initialise state does.
class ProfileFixture : public ::testing::Test {
  protected:
    ProfileFixture() {
        Game::LanguageMgr::ResetProcessState();
        ctx.InstallAll(&tables, &loader, &timer, &saveMgr, &injector);
        ctx.ApplyInstall();
        saveMgr.Awake();
    }
    ~ProfileFixture() override {
        StopUser();
        saveMgr.Dispose();
        timer.Dispose();
        Game::LanguageMgr::ResetProcessState();
    }

    engine::Settings& Settings() { return h.GetEngine().GetSettings(); }
    engine::ManualClock& Clock() { return h.GetClock(); }
    const Game::GameInitTable* InitRow() {
        if (!tables.Initialised())
            tables.Init();
        return tables.GetTableById<Game::GameInitTable>(Game::GameConfig::GameInitId);
    }

    Game::UserModel& Start(const Game::UserInfo& info, const Game::GameInitTable* row = nullptr) {
        StopUser();
        user = std::make_unique<Game::UserModel>();
        user->InjectFields(injector);
        user->Init(info, row);
        return *user;
    }
    // As a start of the game: the stored profile through the loader, with the real start-up row.
    Game::UserModel& StartFromStore() {
        const Game::GameInitTable* row = InitRow();
        return Start(Game::ProfileLoader::Load(saveMgr, &tables, row), row);
    }
    void StopUser() {
        if (user)
            user->Dispose();
        user.reset();
    }

    // Whole seconds of play: the timer's once-a-second notice each time.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            h.AdvanceClock(1.0);
            timer.Update();
        }
    }

    std::string StoredText() { return Settings().GetString("UserInfo.txt"); }
    // What is on disk, read by a store of its own.
    Game::UserInfo OnDisk() {
        engine::Settings fresh(h.DataDir());
        fresh.Load();
        return Game::ProfileCodec::Parse(fresh.GetString("UserInfo.txt"), {}).info;
    }
    std::string FileText(const std::string& name) {
        std::ifstream in(h.DataDir() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    coretest::ScopedTimeZone utc{"UTC"};
    engine::testing::Headless h;
    Game::TableManager tables;
    Game::LoaderAssetMgr loader;
    Game::Core::Timer timer;
    Game::SaveMgr saveMgr;
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    std::unique_ptr<Game::UserModel> user;
};

}  // namespace profiletest
