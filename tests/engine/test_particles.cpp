/*
 * Checks ParticleSystem through its public controls: when particles are born and die, when the
 * stopped signal fires, how children follow, and what BuildMesh draws. Most tests create a quiet
 * system with Make, set a burst or a rate, call Play and run engine frames at 60 per second. The
 * expected counts follow from those frame times, so a changed frame rate would shift them. Two
 * tests read the mesh through a RecordingSink.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

class Particles : public ::testing::Test {
  protected:
    engine::testing::Headless h;

    // Not playing on its own: each test says what it plays.
    ParticleSystem& Make(const char* name = "Effect", SceneObject* parent = nullptr) {
        auto& o = SceneObject::Create(name, parent);
        // The object is inactive while the component is set up, so playOnAwake is already off when
        // activation would act on it. With rate and speed at zero, particles come just from what a
        // test asks for and stay where they are born.
        o.SetActive(false);
        auto& p = o.AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.rateOverTime = 0.f;
        p.startSpeed = 0.f;
        o.SetActive(true);
        return p;
    }
    static engine::Vec2 Centre(const enginetest::RecordingSink& s, size_t particle) {
        const auto& v = s.vertices;
        // Each particle is a quad of four vertices; 0 and 2 are opposite corners, so their
        // midpoint is its centre.
        return (v[particle * 4].pos + v[particle * 4 + 2].pos) * 0.5f;
    }
};

TEST_F(Particles, OneShotBurstLivesItsLifetimeThenStopsOnce) {
    auto& p = Make();
    p.loop = false;
    p.duration = 1.f;
    p.startLifetime = 0.5f;
    p.bursts = {{0.f, 10}};
    int stopped = 0;
    auto c = p.stopped.Connect([&] { ++stopped; });
    p.Play();
    h.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 10);
    EXPECT_TRUE(p.IsPlaying());
    // 31 frames are about 0.52 s: the particles have outlived their 0.5 s, but the cycle of 1 s is
    // still running.
    h.RunSeconds(0.5);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_EQ(stopped, 0);  // the cycle is not over yet
    EXPECT_TRUE(p.IsEmitting());
    // Now at about 1.12 s, past the end of the cycle with no particle left, so the signal is due.
    // The further second below shows that it does not repeat.
    h.RunSeconds(0.6);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());
    h.RunSeconds(1.0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Particles, RateLifetimeAndCap) {
    struct Case {
        const char* label;
        float rate, lifetime;
        int burst, max;
        double seconds;
        int expected, tolerance;
    };
    // The expected counts are 30 per second for 1 s = 30; 60 per second living 0.25 s = 15 alive
    // at once; and a burst of 100 cut to the cap of 20. A tolerance of 1 allows for a birth or
    // death that falls on the edge of a frame.
    const Case cases[] = {
        {"rate over a second", 30.f, 10.f, 0, 1000, 1.0, 30, 1},
        {"lifetime bounds the count", 60.f, 0.25f, 0, 1000, 2.0, 15, 1},
        {"cap", 0.f, 10.f, 100, 20, 0.1, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto& p = Make();
        p.duration = 5.f;
        p.rateOverTime = c.rate;
        p.startLifetime = c.lifetime;
        p.maxParticles = c.max;
        if (c.burst)
            p.bursts = {{0.f, c.burst}};
        p.Play();
        h.RunSeconds(c.seconds);
        EXPECT_NEAR(p.ParticleCount(), c.expected, c.tolerance);
        // Destruction is completed by running a frame, so the next case starts without this
        // system.
        SceneObject::Destroy(p.GetObject());
        h.RunFrames(1);
    }
}

TEST_F(Particles, LoopingRepeatsBurstsEachCycle) {
    auto& p = Make();
    p.duration = 0.5f;
    // Long enough that no particle dies during the test, so the count is the sum of the bursts: 3
    // x 5.
    p.startLifetime = 10.f;
    p.bursts = {{0.f, 5}};
    p.Play();
    h.RunFrames(61);  // cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(p.ParticleCount(), 15);
    EXPECT_TRUE(p.IsEmitting());
}

TEST_F(Particles, StoppedWaitsForTheLastParticle) {
    auto& p = Make();
    p.startLifetime = 0.5f;
    p.bursts = {{0.f, 3}};
    int stopped = 0;
    auto c = p.stopped.Connect([&] { ++stopped; });
    p.Play();
    h.RunFrames(1);
    // Stop ends emission and playing at once but lets living particles finish; the signal waits
    // for them.
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    h.RunFrames(5);
    EXPECT_EQ(p.ParticleCount(), 3);
    EXPECT_EQ(stopped, 0);
    h.RunSeconds(0.5);
    EXPECT_EQ(stopped, 1);

    // Stopping with clear ends it at the next frame; playing again owes a new signal.
    p.Play();
    h.RunFrames(1);
    p.Stop(true, true);
    EXPECT_EQ(p.ParticleCount(), 0);
    h.RunFrames(1);
    EXPECT_EQ(stopped, 2);
}

TEST_F(Particles, PauseHoldsAndDisablingClearsWithoutSignal) {
    auto& p = Make();
    p.startLifetime = 0.5f;
    p.bursts = {{0.f, 4}};
    int stopped = 0;
    auto c = p.stopped.Connect([&] { ++stopped; });
    p.Play();
    h.RunFrames(1);
    p.Pause();
    // Twice the lifetime passes, yet no particle ages while paused.
    h.RunSeconds(1.0);
    EXPECT_EQ(p.ParticleCount(), 4);
    EXPECT_TRUE(p.IsPaused());
    p.Play();  // resumes, does not restart
    EXPECT_FALSE(p.IsPaused());
    EXPECT_EQ(p.ParticleCount(), 4);

    // Disabling drops the particles and owes no signal, although the system was playing.
    p.GetObject().SetActive(false);
    h.RunSeconds(1.0);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_EQ(stopped, 0);
    p.playOnAwake = true;
    // Activation starts a new run because playOnAwake is now on, so the burst at time 0 fires
    // again.
    p.GetObject().SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    h.RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 4);
}

TEST_F(Particles, ChildrenFollowTheMainSystem) {
    auto& main = Make("Main");
    auto& child = Make("Child", &main.GetObject());
    main.Play();
    EXPECT_TRUE(child.IsPlaying());
    main.Pause();
    EXPECT_TRUE(child.IsPaused());
    main.Stop();
    EXPECT_FALSE(child.IsPlaying());
    // Passing false limits the call to this system; the earlier calls reached the child through
    // the object hierarchy.
    main.Play(false);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(Particles, SameSeedSameParticles) {
    // Speed and size are ranges here, so the values drawn depend on the seed.
    auto make = [&](uint32_t seed) -> ParticleSystem& {
        auto& p = Make();
        p.seed = seed;
        p.startSpeed = {1.f, 3.f};
        p.startSize = {0.1f, 0.4f};
        p.shapeRadius = 1.f;
        p.bursts = {{0.f, 8}};
        p.Play();
        return p;
    };
    auto& a = make(7);
    auto& b = make(7);
    auto& c = make(8);
    h.RunFrames(3);
    ASSERT_EQ(a.ParticleCount(), 8);
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.Particles()[i].pos, b.Particles()[i].pos);
        EXPECT_EQ(a.Particles()[i].size, b.Particles()[i].size);
        differs |= !(a.Particles()[i].pos == c.Particles()[i].pos);
        // Upper bound: born within radius 1, then at most speed 3 for 3 frames of 1/60 s, which is
        // 1.15 plus a small margin.
        EXPECT_LE(a.Particles()[i].pos.Length(), 1.f + 3.f * 3.f / 60.f + 1e-4f);
    }
    EXPECT_TRUE(differs);
}

TEST_F(Particles, LocalParticlesMoveWithTheObjectWorldOnesStay) {
    auto& local = Make("Local");
    auto& world = Make("World");
    world.simulationSpace = engine::ParticleSpace::World;
    for (ParticleSystem* p : {&local, &world}) {
        p->startLifetime = 10.f;
        p->bursts = {{0.f, 1}};
        p->Play();
    }
    // Both particles are born at the origin before the objects move. The meshes are then built
    // without another frame, so the local particle shows the object's new place by itself.
    h.RunFrames(1);
    local.GetTransform().localPosition = {3.f, 0.f, 0.f};
    world.GetTransform().localPosition = {3.f, 0.f, 0.f};
    enginetest::RecordingSink ls, ws;
    local.BuildMesh(ls);
    world.BuildMesh(ws);
    EXPECT_NEAR(Centre(ls, 0).x, 3.f, 1e-5f);
    EXPECT_NEAR(Centre(ws, 0).x, 0.f, 1e-5f);
}

TEST_F(Particles, ColourAndSizeOverLifetime) {
    auto& p = Make();
    p.startLifetime = 1.f;
    p.startSize = 0.4f;
    p.startColor = {1.f, 0.5f, 0.f, 1.f};
    p.colorOverLifetime = true;
    p.colorTo = {1.f, 1.f, 1.f, 0.f};
    p.sizeOverLifetime = true;
    p.sizeTo = 0.f;
    p.sprite = "Battle/spark";
    // Emit and Simulate drive the system by hand, with neither Play nor engine frames; 0.5 s is
    // half the lifetime.
    p.Emit(1);
    p.Simulate(0.5f);
    enginetest::RecordingSink s;
    p.BuildMesh(s);
    ASSERT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(s.triangleSprites[0], "Battle/spark");
    EXPECT_NEAR(s.vertices[0].color.a, 0.5f, 1e-5f);
    // The colour over lifetime multiplies the start colour: green stays 0.5 x 1. A direct blend
    // from startColor to colorTo would give 0.75. Size works alike: 0.4 x 0.5 = 0.2.
    EXPECT_NEAR(s.vertices[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(s.vertices[1].pos.x - s.vertices[0].pos.x, 0.2f, 1e-5f);
    EXPECT_EQ(s.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST_F(Particles, StoppedHandlerMayDestroyTheEffect) {
    auto& p = Make();
    p.loop = false;
    p.duration = 0.1f;
    p.startLifetime = 0.1f;
    p.bursts = {{0.f, 2}};
    engine::Ref<SceneObject> owner(&p.GetObject());
    // The object is destroyed while its own system is still sending the signal. The Ref does not
    // keep it alive and reads empty once it is gone.
    auto c = p.stopped.Connect([&] { SceneObject::Destroy(p.GetObject()); });
    p.Play();
    h.RunSeconds(0.5);
    EXPECT_FALSE(owner);
}

}  // namespace
