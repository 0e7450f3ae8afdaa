/*
 * Steps a SkeletonAnimation by exact times and compares bones, slot colours, meshes, callbacks and
 * the queue with values worked out from the Arm rig. Every test gets its own engine, content
 * directory and object. The tests call Advance themselves, except the last one, which lets engine
 * frames move the time. Many steps are binary fractions such as 0.125, so their sums carry no
 * rounding error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

using engine::SceneObject;
using engine::SkeletonAnimation;
using engine::TrackEntry;

// The member order matters: the rig must be on disk before the engine starts, the object needs the
// engine, and the component needs the object. Destruction runs in reverse, so the engine is gone
// before its directory is removed.
class Anim : public ::testing::Test {
  protected:
    enginetest::RigContent content;
    engine::testing::Headless h{content.Options()};
    SceneObject& obj = SceneObject::Create("Hero");
    SkeletonAnimation& skel = Make(obj);

    static SkeletonAnimation& Make(SceneObject& o) {
        auto& s = o.AddComponent<SkeletonAnimation>();
        s.rigName = "Arm";
        s.autoUpdate = false;  // tests step it by exact amounts
        return s;
    }
    // The result of FindBone is used unchecked, so the name must exist in the rig.
    const engine::Skeleton::Bone& Bone(const char* name) { return *skel.GetSkeleton()->FindBone(name); }
    void Steps(float dt, int n) {
        for (int i = 0; i < n; ++i)
            skel.Advance(dt);
    }
};

struct SampleCase {
    const char* label;
    const char* animation;
    bool loop;
    float timeScale;
    float advance;
    const char* bone;
    // The expected local pose, with the rotation in degrees.
    float rotation, x, y, scaleX, scaleY;
};

// Rotation and translation keys add to the setup pose, scale keys multiply it. The arm at 0.25 s
// has 90 + 40 × 0.25 = 100 degrees. The hand halfway through Attack has 2 × 2 = 4 in x and 1 ×
// 0.75 in y.
TEST_F(Anim, SamplesKeysAgainstHandValues) {
    const SampleCase cases[] = {
        // arm: setup 90°, keys 0 → 40 over 1 s; root: linear to (2,-1) at 0.5, then held (stepped).
        {"linear rotate", "Walk", true, 1.f, 0.25f, "arm", 100.f, 1.f, 0.f, 1.f, 1.f},
        {"linear translate", "Walk", true, 1.f, 0.25f, "root", 0.f, 1.f, -0.5f, 1.f, 1.f},
        {"stepped holds", "Walk", true, 1.f, 0.75f, "root", 0.f, 2.f, -1.f, 1.f, 1.f},
        {"looping wraps", "Walk", true, 1.f, 1.25f, "arm", 100.f, 1.f, 0.f, 1.f, 1.f},
        {"once holds the end", "Walk", false, 1.f, 1.25f, "root", 0.f, 4.f, 0.f, 1.f, 1.f},
        {"time scale", "Walk", true, 2.f, 0.125f, "arm", 100.f, 1.f, 0.f, 1.f, 1.f},
        {"scale multiplies setup", "Attack", false, 1.f, 0.25f, "hand", 0.f, 2.f, 0.f, 4.f, 0.75f},
        {"no channel keeps setup", "Idle", true, 1.f, 0.5f, "arm", 90.f, 1.f, 0.f, 1.f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The component keeps its time scale from row to row, so each row sets its own.
        skel.timeScale = c.timeScale;
        // Starting the animation again puts the time back to zero, so the rows do not build on
        // each other.
        ASSERT_TRUE(skel.SetAnimation(c.animation, c.loop));
        skel.Advance(c.advance);
        const auto& b = Bone(c.bone);
        EXPECT_NEAR(b.rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(b.x, c.x, 1e-5f);
        EXPECT_NEAR(b.y, c.y, 1e-5f);
        EXPECT_NEAR(b.scaleX, c.scaleX, 1e-5f);
        EXPECT_NEAR(b.scaleY, c.scaleY, 1e-5f);
    }
}

// Keyed colours replace the setup colour: halfway through the fade alpha is 0.5, not half of the
// setup's 128/255. The component's colour then multiplies the slot's, which gives red 1 × 0.5.
TEST_F(Anim, SlotColourIsKeyedAndTinted) {
    skel.SetAnimation("Dead", false);
    skel.Advance(0.25f);
    EXPECT_NEAR(skel.GetSkeleton()->Slots()[0].color.a, 0.5f, 1e-5f);
    skel.color = {0.5f, 1.f, 1.f, 1.f};
    enginetest::RecordingSink sink;
    skel.BuildMesh(sink);
    ASSERT_EQ(sink.quads.size(), 2u);
    EXPECT_EQ(sink.quads[0].sprite, "Battle/arm");
    EXPECT_NEAR(sink.quads[0].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(sink.quads[0].color.a, 0.5f, 1e-5f);
    // Fully faded slots are not drawn; the setup colour comes back with the next animation.
    skel.Advance(1.f);
    sink.quads.clear();
    skel.BuildMesh(sink);
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_EQ(sink.quads[0].sprite, "Battle/hand");
    // No Advance follows, so setting the animation must itself bring the slot back to its setup
    // colour.
    skel.SetAnimation("Idle", true);
    EXPECT_NEAR(skel.GetSkeleton()->Slots()[0].color.a, 128.f / 255.f, 1e-5f);
}

TEST_F(Anim, BoneWorldTransformsFollowTheChainAndTheObject) {
    skel.SetToSetupPose();
    // hand = arm(at (1,0), turned 90°) · (2, 0) → (1, 2); its x axis is (0, 2).
    const auto& hand = Bone("hand");
    EXPECT_NEAR(hand.world.tx, 1.f, 1e-5f);
    EXPECT_NEAR(hand.world.ty, 2.f, 1e-5f);
    EXPECT_NEAR(hand.world.a, 0.f, 1e-5f);
    EXPECT_NEAR(hand.world.b, 2.f, 1e-5f);
    // c and d are the y axis, which keeps length 1 because the hand is stretched along x alone.
    EXPECT_NEAR(hand.world.c, -1.f, 1e-5f);
    EXPECT_NEAR(hand.world.d, 0.f, 1e-5f);

    // Mirrored by the object's scale, moved to (10, 5).
    obj.GetTransform().localPosition = {10.f, 5.f, 0.f};
    obj.GetTransform().localScale = {-1.f, 1.f, 1.f};
    enginetest::RecordingSink sink;
    skel.BuildMesh(sink);
    ASSERT_EQ(sink.quads.size(), 2u);
    // The hand's (1, 2) is mirrored to (-1, 2) and then moved by (10, 5), which gives (9, 7).
    EXPECT_NEAR(sink.quads[1].toWorld.tx, 9.f, 1e-5f);
    EXPECT_NEAR(sink.quads[1].toWorld.ty, 7.f, 1e-5f);

    // The skeleton's own mirror does the same about its root.
    obj.GetTransform().localScale = {1.f, 1.f, 1.f};
    skel.GetSkeleton()->scaleX = -1.f;
    // Poses the bones again so that their world values are worked out with the new scale.
    skel.SetToSetupPose();
    EXPECT_NEAR(Bone("hand").world.tx, -1.f, 1e-5f);
    EXPECT_NEAR(Bone("hand").world.ty, 2.f, 1e-5f);
}

// Walk lasts 1 s, so 2.5 s pass its end twice. Attack lasts 0.5 s: three steps reach 0.375, the
// fourth reaches the end, and the nine after it must not report again.
TEST_F(Anim, CompletesOncePerLoopAndOnceAtTheEnd) {
    int loops = 0;
    auto walk = skel.SetAnimation("Walk", true);
    walk->onComplete = [&](TrackEntry&) { ++loops; };
    int signalled = 0;
    auto conn = skel.completed.Connect([&](TrackEntry&) { ++signalled; });
    Steps(0.125f, 20);  // 2.5 s
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(signalled, 2);

    int ends = 0;
    auto attack = skel.SetAnimation("Attack", false);
    attack->onComplete = [&](TrackEntry&) { ++ends; };
    Steps(0.125f, 3);
    EXPECT_EQ(ends, 0);
    Steps(0.125f, 10);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(attack->IsComplete());
    EXPECT_EQ(skel.CurrentName(), "Attack");
    // A finished one-shot stays current and holds its last time.
    EXPECT_FLOAT_EQ(skel.CurrentTime(), 0.5f);
}

// A step fires what it passes in time order, even across the loop end: from 0.6 to 1.3 that is
// step2 at 0.75, the completion at 1, then step at 0.25 of the next loop.
TEST_F(Anim, EventsFireOnceEvenWithBigSteps) {
    std::vector<std::string> seen;
    auto conn = skel.eventFired.Connect(
        [&](TrackEntry&, const engine::AnimationEventData& e) { seen.push_back(e.name); });
    int loops = 0;
    auto walk = skel.SetAnimation("Walk", true);
    walk->onComplete = [&](TrackEntry&) {
        ++loops;
        seen.push_back("complete");
    };
    skel.Advance(0.9f);
    EXPECT_EQ(seen, (std::vector<std::string>{"step", "step2"}));
    seen.clear();
    skel.Advance(0.2f);  // over the loop end, before the first event
    EXPECT_EQ(seen, (std::vector<std::string>{"complete"}));
    seen.clear();
    // From 0.1 this passes five loop ends, yet reports a single completion.
    skel.Advance(5.f);  // many loops at once: each event and the completion once
    EXPECT_EQ(seen, (std::vector<std::string>{"step", "step2", "complete"}));
    seen.clear();
    skel.Advance(0.5f);  // 0.1 → 0.6
    EXPECT_EQ(seen, (std::vector<std::string>{"step"}));
    seen.clear();
    skel.Advance(0.7f);  // 0.6 over the loop end to 0.3
    EXPECT_EQ(seen, (std::vector<std::string>{"step2", "complete", "step"}));
    // One completion each from the steps of 0.2, 5 and 0.7.
    EXPECT_EQ(loops, 3);

    // Keys at the very start and the very end of a one-shot.
    seen.clear();
    // The key at 0 fires with the first step, and the key at the duration when the end is reached.
    // "complete" does not show up because that callback belongs to the replaced Walk entry.
    skel.SetAnimation("Attack", false);
    skel.Advance(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
    skel.Advance(3.f);
    skel.Advance(3.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));
}

// Time can be held by the component's pause or by the entry's own time scale. Held time is not
// caught up later: after both holds, a step of 0.5 leads from 0.25 to 0.75.
TEST_F(Anim, PauseAndZeroTimeScaleHoldTheTrack) {
    skel.SetAnimation("Walk", true);
    skel.Advance(0.25f);
    skel.paused = true;
    skel.Advance(0.5f);
    EXPECT_FLOAT_EQ(skel.CurrentTime(), 0.25f);
    skel.paused = false;
    skel.CurrentShared()->timeScale = 0.f;
    skel.Advance(0.5f);
    EXPECT_FLOAT_EQ(skel.CurrentTime(), 0.25f);
    skel.CurrentShared()->timeScale = 1.f;
    skel.Advance(0.5f);
    EXPECT_FLOAT_EQ(skel.CurrentTime(), 0.75f);
}

// Attack uses 0.5 of the 0.625 step, and the queued animation starts with the remaining 0.125.
TEST_F(Anim, QueuedAnimationFollowsAndOldEntriesStaySafe) {
    int ended = 0;
    auto attack = skel.SetAnimation("Attack", false);
    attack->onEnd = [&](TrackEntry&) { ++ended; };
    // Queues behind the running animation without replacing it.
    auto dead = skel.AddAnimation("Dead", false);
    ASSERT_TRUE(dead);
    EXPECT_EQ(skel.CurrentName(), "Attack");
    skel.Advance(0.625f);
    EXPECT_EQ(skel.CurrentName(), "Dead");
    EXPECT_NEAR(skel.CurrentTime(), 0.125f, 1e-5f);
    EXPECT_EQ(ended, 1);
    // A kept pointer to a replaced entry is harmless.
    EXPECT_FALSE(attack->OnTrack());
    // Must have no effect on the running entry, which still moves from 0.125 to 0.25.
    attack->timeScale = 0.f;
    skel.Advance(0.125f);
    EXPECT_NEAR(skel.CurrentTime(), 0.25f, 1e-5f);
}

// The entry's own callback runs before the component's signal, so it can replace the entry first.
// The half second left over from Attack is not passed on to Idle, which starts at 0.
TEST_F(Anim, CallbacksMayChangeTheAnimation) {
    auto attack = skel.SetAnimation("Attack", false);
    attack->onComplete = [&](TrackEntry&) { skel.SetAnimation("Idle", true); };
    int signalled = 0;
    auto conn = skel.completed.Connect([&](TrackEntry&) { ++signalled; });
    skel.Advance(1.f);
    EXPECT_EQ(skel.CurrentName(), "Idle");
    EXPECT_FLOAT_EQ(skel.CurrentTime(), 0.f);
    EXPECT_EQ(signalled, 0);  // the replaced entry's signal is not sent
}

// This component keeps its default autoUpdate, so engine frames move it. The named animation is
// already current before a frame has run.
TEST_F(Anim, SystemAdvancesOnScaledTimeAndDefaultAnimationPlays) {
    auto& o = SceneObject::Create("Monster");
    auto& s = o.AddComponent<SkeletonAnimation>();
    s.rigName = "Arm";
    s.animationName = "Walk";
    s.loop = true;
    ASSERT_TRUE(s.Valid());
    EXPECT_EQ(s.CurrentName(), "Walk");
    h.RunFrames(15);  // a quarter second
    EXPECT_NEAR(s.CurrentTime(), 0.25f, 1e-4f);
    h.GetEngine().SetTimeScale(0.f);
    h.RunFrames(15);
    EXPECT_NEAR(s.CurrentTime(), 0.25f, 1e-4f);
    // Unscaled time ignores the engine's time scale of 0, so another quarter second is added.
    s.unscaledTime = true;
    h.RunFrames(15);
    EXPECT_NEAR(s.CurrentTime(), 0.5f, 1e-4f);
    // An inactive object is not advanced, even on unscaled time.
    o.SetActive(false);
    h.RunFrames(15);
    EXPECT_NEAR(s.CurrentTime(), 0.5f, 1e-4f);
}

}  // namespace
