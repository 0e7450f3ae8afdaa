#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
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
