/*
 * Runs particle views in a headless scene and checks when they report their end. Make builds an
 * object with a main system and a child system, then adds, injects and initialises the view; the
 * tests subscribe to its finish event and let frames pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/views/ParticleView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

class ParticleViews : public ::testing::Test {
  protected:
    // The context also installs itself and is applied here, before a view asks the injector for
    // its fields.
    ParticleViews() {
        ctx_.InstallAll(&injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }

    template <class V>
    V& Make(float duration) {
        auto& obj = engine::SceneObject::Create("Blast");
        auto& ps = obj.AddComponent<engine::ParticleSystem>();
        ps.duration = duration;
        ps.rateOverTime = 20.f;
        engine::SceneObject::Create("Sparks", &obj).AddComponent<engine::ParticleSystem>();
        auto& v = obj.AddComponent<V>();
        v.InjectFields(injector_);
        v.Init();
        return v;
    }

    engine::testing::Headless h;
    Injection::Context ctx_;
    // Declared after the context because it is built from it.
    Injection::Injector injector_{ctx_};
};

TEST_F(ParticleViews, AOneShotEffectReportsItsEndOnce) {
    auto& v = Make<Game::ParticleItemView>(0.2f);
    ASSERT_NE(v.MainSystem(), nullptr);
    EXPECT_FALSE(v.MainSystem()->loop);
    EXPECT_EQ(v.MainSystem()->sortingLayer, static_cast<int>(Game::GlobalEnum::SortingLayer::Effect));
    int finished = 0;
    auto handle = v.OnParticleFinishEvent.Subscribe([&] { ++finished; });
    // Far longer than the 0.2 s duration, so a repeated report would be counted too.
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleViews, RadiusScalesEverySystemAndPauseHoldsTheEffect) {
    auto& v = Make<Game::ParticleView>(0.2f);
    v.SetRadius(2.f);
    EXPECT_EQ(v.MainSystem()->GetTransform().localScale, (engine::Vec3{2.f, 2.f, 2.f}));
    int finished = 0;
    auto handle = v.OnParticleFinishEvent.Subscribe([&] { ++finished; });
    // One frame gets the effect going, so the pause holds a running effect. The three paused
    // seconds would otherwise be ample for it to finish.
    h.RunFrames(1);
    v.Pause(true);
    EXPECT_TRUE(v.MainSystem()->IsPaused());
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 0);
    v.Pause(false);
    h.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);
}

// Without a system, Reset and Pause must still return normally, and the log has to name the cause.
TEST_F(ParticleViews, NoSystemLogs) {
    auto& obj = engine::SceneObject::Create("Empty");
    auto& v = obj.AddComponent<Game::ParticleView>();
    v.InjectFields(injector_);
    v.Init();
    v.Reset();
    v.Pause(true);
    EXPECT_TRUE(h.log.Contains("no particle system"));
}

}  // namespace
