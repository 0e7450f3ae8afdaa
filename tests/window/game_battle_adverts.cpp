/*
 * Plays a battle to its end, takes the advert offered on the result screen and checks what it
 * brings. The work happens in a callback run every frame, which acts on whatever is on screen and
 * returns early until the next stage is ready. Its flags advance in order: asked when the battle
 * is ended, pressed when the advert button is tapped, closed when the advert is dismissed, done
 * when the outcome holds. They are judged after the run, along with the saved picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "GameWindow.h"
#include "PreBattleOffer.h"
#include "app/AppBattle.h"
#include "app/Game.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/host/AdvertSimulator.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/UserModel.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

// The result screen's adverts in a real window, answered by a player on the advert simulator: a revive
// after a defeat and the doubled rewards of a victory. Kept as battle_advert_<case>.png.
namespace {

using game_window::HaveDisplay;

// Where a run stops. Showing quits with the advert still up, so that the picture holds it; Revived
// and Doubled go on to the outcome. Doubled alone ends the battle in victory, the other two in
// defeat.
enum class Step { Showing, Revived, Doubled };

struct Case {
    const char* name;
    Step step;
};

class GameBattleAdverts : public ::testing::TestWithParam<Case> {
  protected:
    // The seed is static and would otherwise carry over into the next test.
    void TearDown() override { Game::GameEntry::SeedOverride.reset(); }
};

// Pressed as a finger would: down and up on the object's middle, a frame apart.
class Finger {
  public:
    void Tap(engine::Engine& e, engine::SceneObject& o) {
        auto* rect = o.GetComponent<engine::RectTransform>();
        if (!rect)
            return;
        // Remembered so that the lift lands where the press did, even if the object has moved or
        // gone by then.
        at_ = rect->ScreenCenter();
        e.GetInput().PushPointer(0, at_.x, at_.y, engine::PointerPhase::Down);
        down_ = true;
    }
    // Lifts a finger put down on the frame before; true while it does.
    bool Lift(engine::Engine& e) {
        if (!down_)
            return false;
        e.GetInput().PushPointer(0, at_.x, at_.y, engine::PointerPhase::Up);
        down_ = false;
        return true;
    }

  private:
    engine::Vec2 at_{};
    bool down_ = false;
};

TEST_P(GameBattleAdverts, APlayerWatchesTheAdvertOnTheSimulator) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    const Case c = GetParam();
    engine::AppConfig config = game_window::WindowConfig(std::string("battle_advert_") + c.name, 12000);
    const std::filesystem::path shot = config.screenshot;
    // A picture left by an earlier run would otherwise satisfy the checks at the end.
    std::filesystem::remove(shot);
    engine::LogCapture log;

    Game::GameEntry::SeedOverride = 5;
    Game::App::BattleLauncher launcher(101, 2002, {{30002, 3}});
    const bool victory = c.step == Step::Doubled;
    int frames = 0;
    // Counts the frames the advert is up and, in the revive case, runs on from there after it
    // closes without starting again at 0.
    int shownFor = 0;
    bool asked = false, pressed = false, closed = false, done = false;
    Finger finger;
    const int code = engine::RunApp(
        config, [&](engine::Engine& e) { return Game::App::Boot(e); },
        [&](engine::Engine& e) {
            launcher.OnFrame(e);
            if (finger.Lift(e))
                return;
            Game::GameWorld* world = Game::GameEntry::Instance().GetGameWorld();
            auto* ui = world ? world->Context().TryGet<Game::UIManager>() : nullptr;
            auto* stage = world ? world->Context().TryGet<Game::PlayStage>() : nullptr;
            auto* hud = ui ? ui->GetPanel<Game::GamePlayingPanel>() : nullptr;
            if (!hud || !ui->IsOpen(hud) || !stage || !stage->CurPlayerModel() ||
                game_window::PreBattleOfferPending(ui))
                return;
            auto* simulator = dynamic_cast<engine::AdvertSimulator*>(&e.GetHost().Adverts());
            if (!simulator) {
                ADD_FAILURE() << "a window run without a host script shows the simulator";
                e.Quit();
                return;
            }
            ++frames;
            // Counted in battle frames, as the returns above skip those spent loading or on the
            // offer. Equality makes the ending happen once.
            if (frames == 20) {
                asked = true;
                // No tickets: the advert itself plays.
                auto* user = world->Context().TryGet<Game::UserModel>();
                user->ChangeAdTicket(-user->AdTicket());
                if (victory)
                    Game::EventManager::GameOverEvent.BroadCastEvent(true);
                else
                    stage->CurPlayerModel()->SetHp(0);
            }
            auto* over = ui->GetPanel<Game::GameOverPanel>();
            // A panel still opening is left alone, so the tap comes only once its opening has
            // finished.
            const bool overUp = over && ui->IsOpen(over) && !over->Opening();
            if (!pressed && overUp && over->View()) {
                Game::UIButton* button =
                    victory ? over->View()->SuccessDoubleBtn() : over->View()->AdRelifeBtn();
                finger.Tap(e, button->GetObject());
                pressed = true;
                return;
            }
            engine::SceneObject* close = simulator->CloseButton();
            if (close && simulator->IsShowing()) {
                ++shownFor;
                if (c.step == Step::Showing && shownFor == 90) {
                    done = true;
                    e.Quit();
                    return;
                }
                // Closed once the countdown has run out, as a patient player would.
                if (shownFor > static_cast<int>(e.GetHost().Timing().countdownSeconds * 60.0) + 30) {
                    // A countdown of 5 seconds makes the limit 5 x 60 + 30 = 330, so the tap comes
                    // on frame 331. If the advert is still up after the lift, it is tapped again.
                    finger.Tap(e, *close);
                    closed = true;
                }
                return;
            }
            if (!closed)
                return;
            // The hero must still be alive some time after the revive, not just at the moment of
            // it, so the check waits for the running count to pass 400.
            if (c.step == Step::Revived && !stage->GameOver() && ++shownFor > 400) {
                done = over && over->CurReLifeCount() == 1 && !stage->CurPlayerModel()->IsDie();
                e.Quit();
            }
            // Paid() alone would not reveal a second payment; the captured log must hold exactly
            // one doubled one.
            if (c.step == Step::Doubled && over && over->Paid()) {
                done = log.Count("battle rewards paid (doubled)") == 1;
                e.Quit();
            }
        });
    ASSERT_EQ(code, 0);
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_TRUE(asked) << "the battle never reached its end";
    EXPECT_TRUE(pressed) << "the result screen never came";
    EXPECT_TRUE(done) << "the advert's outcome did not come about";

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_GT(game_window::Colours(png.get()), 100u);
}

// The case name ends both the test's name and its picture's, so each needs its own.
INSTANTIATE_TEST_SUITE_P(Steps, GameBattleAdverts,
                         ::testing::Values(Case{"showing", Step::Showing}, Case{"revived", Step::Revived},
                                           Case{"doubled", Step::Doubled}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
