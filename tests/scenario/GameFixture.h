#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/State.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

// The real game on a headless engine with the shipped data.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Game::GameEntry::SeedOverride = 7;
        states_ = Game::EventManager::GameStateChangedEvent.Subscribe(
            [this](Game::Core::State* s) { states.push_back(s ? s->Name() : "null"); });
        ASSERT_TRUE(Game::App::Boot(h.GetEngine()));
        h.RunFrames(1);
    }
    void TearDown() override {
        states_.Release();
        Game::GameEntry::SeedOverride.reset();
    }

    Game::GameEntry* Entry() {
        engine::SceneObject* o = engine::SceneObject::Find("GameEntry");
        return o ? o->GetComponent<Game::GameEntry>() : nullptr;
    }
    Game::GameWorld* World() {
        Game::GameEntry* e = Entry();
        return e ? e->GetGameWorld() : nullptr;
    }
    std::string CurrentState() {
        Game::GameWorld* w = World();
        auto* s = w ? w->Context().Get<Game::GameStateManager>()->Current() : nullptr;
        return s ? s->Name() : "none";
    }
    void PressStart() {
        engine::SceneObject* btn = engine::SceneObject::Find("Canvas/StartPanel/StartBtn");
        ASSERT_NE(btn, nullptr);
        h.ClickObject(*btn);
    }
    // The pre-battle offer opens a moment after the HUD and holds the battle: turned down here, and the
    // frames until it has gone.
    void TurnDownPreBattleOffer(int budget = 120) {
        auto* ui = World() ? World()->Context().TryGet<Game::UIManager>() : nullptr;
        for (int i = 0; i < budget; ++i) {
            auto* offer = ui ? ui->GetPanel<Game::PreGamePanel>() : nullptr;
            if (offer && ui->IsOpen(offer) && !offer->Opening() && offer->View() &&
                offer->View()->CloseBtn()) {
                offer->View()->CloseBtn()->Press();
                for (int j = 0; j < budget && ui->IsOpen(offer); ++j)
                    h.RunFrames(1);
                return;
            }
            h.RunFrames(1);
        }
        ADD_FAILURE() << "the pre-battle offer never opened";
    }
    // Up to the play state, then a battle of `stage` with `hero` (0: the first) and `skills` in place of
    // its own weapon when given, until the hero stands on the
    // field and the pre-battle offer has been turned down. The hero takes no hurt: long runs must not end
    // in a death the test did not ask for.
    void EnterBattle(int stage = 101, int hero = 0, const std::vector<std::pair<int, int>>& skills = {}) {
        h.RunFrames(10);
        PressStart();
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        for (int i = 0; i < 600 && !Stage(); ++i)
            h.RunFrames(1);
        ASSERT_NE(Stage(), nullptr) << "no battle stage in the play state";
        ASSERT_EQ(Game::App::StartBattle(*World(), stage, hero, skills), "");
        for (int i = 0; i < 600 && !Stage()->CurPlayerEntity(); ++i)
            h.RunFrames(1);
        ASSERT_NE(Stage()->CurPlayerEntity(), nullptr) << "the hero never arrived";
        Stage()->CurPlayerModel()->HurtState(false);
        TurnDownPreBattleOffer();
    }
    Game::PlayStage* Stage() { return World() ? World()->Context().TryGet<Game::PlayStage>() : nullptr; }
    void Seconds(double s) { h.RunFrames(static_cast<int>(std::lround(s * 60.0))); }

    // Runs frames until the state is current, at most `budget` frames; returns the frames it took.
    int RunUntilState(const std::string& name, int budget = 1200) {
        for (int i = 0; i < budget; ++i) {
            if (!states.empty() && states.back() == name)
                return i;
            h.RunFrames(1);
        }
        return -1;
    }

    engine::testing::Headless h;
    std::vector<std::string> states;

  private:
    Game::EventHandle states_;
};
