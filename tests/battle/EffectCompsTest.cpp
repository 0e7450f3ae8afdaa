/*
 * Runs small visual components on a headless engine: a test adds one to a fresh scene object, lets
 * simulated time pass through the fixture's `h`, then reads back a material value, a rotation or
 * whether the object still lives. The dissolve tests pass the shared `mat` to the component and
 * count its callbacks. Time moves only in RunSeconds and RunFrames, so a check placed straight
 * after a call sees its immediate effect.
 */
#include <gtest/gtest.h>

#include "battle/views/DissolveComp.h"
#include "battle/views/InfoRotateTweenComp.h"
#include "battle/views/SmallComps.h"
#include "battle/views/ViewMaterial.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::SceneObject;

class EffectComps : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    Game::ViewMaterial mat;
};

TEST_F(EffectComps, DyingMonsterDissolvesInHalfASecondAndFinishesOnce) {
    auto& dissolve = SceneObject::Create("Monster").AddComponent<Game::DissolveComp>();
    mat.shader = "Monster";
    int finished = 0;
    // The 2.f is a rate, not a duration: 0.25 s x 2 gives the 0.5 checked below, and the burn is
    // full after 1 / 2 = 0.5 s.
    dissolve.StartDissolve(&mat, {1.f, 0.5f, 0.f, 1.f}, 2.f, [&] { ++finished; });
    h.RunSeconds(0.25);
    EXPECT_NEAR(mat.GetFloat(Game::DissolveComp::kIntensity), 0.5f, 0.05f);
    EXPECT_EQ(finished, 0);
    h.RunSeconds(0.3);
    EXPECT_EQ(mat.GetFloat(Game::DissolveComp::kIntensity), 1.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dissolve.Playing());
    // More time after the end would expose a callback that runs again on later frames.
    h.RunSeconds(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectComps, StopPutsTheShaderBackAndClearsTheBurn) {
    auto& dissolve = SceneObject::Create("Monster").AddComponent<Game::DissolveComp>();
    mat.shader = "Monster";
    int started = 0;
    dissolve.StartDissolve(&mat, {}, 1.f, [&] { ++started; });
    h.RunSeconds(0.2);
    // Changed in mid-burn, so the check below proves that stopping writes the shader name back.
    mat.shader = "Burning";
    int stopped = 0;
    dissolve.StopDissolve(&mat, 1.f, [&] { ++stopped; });
    EXPECT_EQ(mat.shader, "Monster");
    EXPECT_EQ(mat.GetFloat(Game::DissolveComp::kIntensity, -1.f), 0.f);
    EXPECT_EQ(stopped, 1);
    // Longer than the 1 s the burn needs at rate 1, so a burn still running would show.
    h.RunSeconds(2.0);
    EXPECT_EQ(started, 0);  // the interrupted burn never reports an end
    EXPECT_EQ(mat.GetFloat(Game::DissolveComp::kIntensity, -1.f), 0.f);
}

TEST_F(EffectComps, NoMaterialFinishesAtOnceAndLogs) {
    auto& dissolve = SceneObject::Create("Monster").AddComponent<Game::DissolveComp>();
    int finished = 0;
    dissolve.StartDissolve(nullptr, {}, 2.f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dissolve.Playing());
    EXPECT_TRUE(h.log.Contains("no material"));
}

TEST_F(EffectComps, RotateCompTurnsPerSecond) {
    auto& obj = SceneObject::Create("Spinner");
    auto& rot = obj.AddComponent<Game::RotateComp>();
    rot.RotateV3 = {0.f, 0.f, 1.f};
    rot.Speed = 90.f;
    h.RunSeconds(1.0);
    // At 60 frames a second one frame turns 90 / 60 = 1.5 degrees, just inside the 1.6 allowed.
    EXPECT_NEAR(obj.GetTransform().localEulerAngles.z, 90.f, 1.6f);  // one frame either side
}

TEST_F(EffectComps, DelayDisableDestroysAfterItsDelay) {
    auto& obj = SceneObject::Create("Flash");
    obj.AddComponent<Game::DelayDisable>().DelayDisableTime = 0.5f;
    // A Ref can still be asked after the object is destroyed, where `obj` would dangle.
    engine::Ref<SceneObject> ref(&obj);
    h.RunSeconds(0.4);
    EXPECT_TRUE(ref.GetLive());
    h.RunSeconds(0.2);
    EXPECT_FALSE(ref.GetLive());
}

TEST_F(EffectComps, InfoCardFlipsBackToItsRestRotation) {
    auto& obj = SceneObject::Create("Card");
    obj.GetTransform().localEulerAngles = {0.f, 0.f, 10.f};
    auto& comp = obj.AddComponent<Game::InfoRotateTweenComp>();
    h.RunFrames(1);
    comp.Play();
    EXPECT_EQ(obj.GetTransform().localEulerAngles.x, 80.f);
    h.RunSeconds(0.5);
    EXPECT_NEAR(obj.GetTransform().localEulerAngles.x, 0.f, 1e-3f);
    EXPECT_NEAR(obj.GetTransform().localEulerAngles.z, 10.f, 1e-3f);

    comp.Play();
    h.RunFrames(2);
    // Stopped two frames into the flip, the card must return to its rest rotation exactly, hence
    // the equality instead of a tolerance.
    comp.Stop();
    EXPECT_FALSE(comp.Playing());
    EXPECT_EQ(obj.GetTransform().localEulerAngles, (engine::Vec3{0.f, 0.f, 10.f}));
    h.RunSeconds(0.5);
    EXPECT_EQ(obj.GetTransform().localEulerAngles, (engine::Vec3{0.f, 0.f, 10.f}));
}

}  // namespace
