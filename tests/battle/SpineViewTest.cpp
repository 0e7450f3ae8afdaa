/*
 * Drives a monster view over a skeleton rig and checks its animation states, pausing, one-shot
 * callbacks, mirroring and the hit tint. Make builds the object, gives the view its injected
 * services and calls Init, after which a test calls the view directly. Time moves in two ways: the
 * engine runs frames for animations, while tests of delayed colour changes advance the clock and
 * update the timer by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/views/SpineView.h"
#include "core/Timer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/EntityMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using State = Game::GlobalEnum::SpineAnimState;

// A monster view over a shipped rig on its first child, started as a pool would start it.
class SpineViews : public ::testing::Test {
  protected:
    // The members are all built before this body runs. injector_ is declared after ctx_ because it
    // holds on to it.
    SpineViews() {
        ctx_.InstallAll(timer_.get(), &injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }

    Game::SpineView& Make(bool withRig = true) {
        auto& obj = engine::SceneObject::Create("Monster");
        obj.layer = static_cast<int>(Game::GlobalEnum::Layer::Monster);
        // The rig has to be in place before Init, which looks for a skeleton and logs when there
        // is none.
        if (withRig) {
            auto& rig = engine::SceneObject::Create("Rig", &obj).AddComponent<engine::SkeletonAnimation>();
            rig.rigName = "Hero2001";
        }
        auto& v = obj.AddComponent<Game::SpineView>();
        v.InjectFields(injector_);
        v.Init();
        return v;
    }

    engine::testing::Headless h;
    Injection::Context ctx_;
    std::unique_ptr<Game::Core::Timer> timer_ = std::make_unique<Game::Core::Timer>();
    Injection::Injector injector_{ctx_};
};

TEST_F(SpineViews, StatesPlayTheirNamedAnimationsAndPauseIsNotAState) {
    auto& v = Make();
    ASSERT_NE(v.SpineAnimation(), nullptr);
    v.SetSpeed(1.5f);
    v.SetAnimState(State::Walk);
    EXPECT_EQ(v.SpineAnimation()->CurrentName(), "Walk");
    ASSERT_NE(v.TrackEntry(), nullptr);
    // The track's own time scale stays between 0.85 and 1.25 even though the view's speed is 1.5.
    EXPECT_GE(v.TrackEntry()->timeScale, 0.85f);
    EXPECT_LE(v.TrackEntry()->timeScale, 1.25f);
    EXPECT_TRUE(v.TrackEntry()->loop);
    v.Pause(true);
    // Pausing acts on the skeleton animation alone. The state stays Walk, so resuming goes on with
    // the same animation.
    EXPECT_EQ(v.AnimState(), State::Walk);
    EXPECT_TRUE(v.SpineAnimation()->paused);
    v.Pause(false);
    EXPECT_FALSE(v.SpineAnimation()->paused);
    EXPECT_EQ(v.SpineAnimation()->CurrentName(), "Walk");
}

TEST_F(SpineViews, AOneShotCallsItsFinishOnce) {
    auto& v = Make();
    int finished = 0;
    // Three seconds are long enough for the animation to end, and a callback repeated by looping
    // would show as more than 1.
    v.PlayAnim(
        State::Dead, 0, [&] { ++finished; }, 1.f);
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(SpineViews, MirrorFlipsTheSkeleton) {
    auto& v = Make();
    // True is the rig's natural scale of 1; false is the flipped one.
    v.SetMirrorX(false);
    EXPECT_EQ(v.SpineAnimation()->GetSkeleton()->scaleX, -1.f);
    v.SetMirrorX(true);
    EXPECT_EQ(v.SpineAnimation()->GetSkeleton()->scaleX, 1.f);
}

TEST_F(SpineViews, FrozenMonsterGetsItsTintBackAfterAHitFlash) {
    auto& v = Make();
    v.hitColor = {0.4f, 0.7f, 1.f, 1.f};
    v.Freeze(true);
    v.HitColor();
    v.ResetColor();
    // ResetColor clears the tint at once. The frozen tint comes back only through a timer, so it
    // takes both the 0.15 s on the clock and the Update call to see it.
    EXPECT_EQ(v.Material().GetInt("_blood"), 0);
    h.AdvanceClock(0.15);
    timer_->Update();
    EXPECT_EQ(v.Material().GetInt("_blood"), 1);
    EXPECT_EQ(v.Material().GetColor("_bloodColor"), v.hitColor);

    // Once thawed, the same wait must leave the tint off.
    v.Freeze(false);
    v.ResetColor();
    h.AdvanceClock(0.15);
    timer_->Update();
    EXPECT_EQ(v.Material().GetInt("_blood"), 0);
}

TEST_F(SpineViews, NoSkeletonLogsAndPlaysNothing) {
    auto& v = Make(false);
    // A missing rig is reported in Init; the later calls must then do nothing instead of reaching
    // through a null skeleton.
    EXPECT_TRUE(h.log.Contains("no skeleton animation"));
    v.SetAnimState(State::Attack);
    v.HitColor();
    v.SetMirrorX(true);
    EXPECT_EQ(v.TrackEntry(), nullptr);
}

}  // namespace
