/*
 * Compares world positions and rotations as Transform reports them with values worked out afresh
 * from the parent chain. The objects form the chain A, B, C beside a lone root D, and the steps
 * move, turn, scale and reparent them. Reading all four after each step also fills the caches
 * again for the next one, so a stale value shows up under the name of the step that caused it. The
 * comparisons are exact, which means both routes must do the same arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/Headless.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

// The world place as the uncached walk gives it: TransformPoint goes up the chain every time.
Vec3 WalkedPosition(const Transform& t) {
    const Transform* p = t.Parent();
    // Without a parent, the local position already is the world position.
    return p ? p->TransformPoint(t.localPosition) : t.localPosition;
}

// Adds the ancestors' angles from the nearest upwards and the object's own angle last. Float
// addition depends on its order and the result is compared for equality, so regrouping the sum
// could fail in the last bit.
float WalkedRotation(const Transform& t) {
    float sum = 0.f;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        sum += p->localEulerAngles.z;
    return t.localEulerAngles.z + sum;
}

// A root, a child and a grandchild, plus a second root to move things under. Every step changes
// something after the caches were filled by a read, then every object is read again.
class TransformCache : public ::testing::Test {
  protected:
    void SetUp() override {
        a.GetTransform().localPosition = {1.f, 2.f, 0.f};
        b.GetTransform().localPosition = {3.f, 0.f, 0.f};
        c.GetTransform().localPosition = {0.f, 1.5f, 0.f};
        d.GetTransform().localPosition = {-4.f, 1.f, 0.f};
        d.GetTransform().localEulerAngles.z = 30.f;
    }

    void ExpectAllMatchTheWalk(const char* what) {
        for (SceneObject* o : {&a, &b, &c, &d}) {
            const Transform& t = o->GetTransform();
            const Vec3 got = t.Position();
            const Vec3 want = WalkedPosition(t);
            EXPECT_EQ(got.x, want.x) << what << ": " << o->Name();
            EXPECT_EQ(got.y, want.y) << what << ": " << o->Name();
            EXPECT_EQ(got.z, want.z) << what << ": " << o->Name();
            // EXPECT_EQ uses the float ==, which takes -0 and 0 as equal. The sign-only step below
            // therefore cannot fail over the sign of a zero, just over a wrong value.
            EXPECT_EQ(t.Rotation(), WalkedRotation(t)) << what << ": " << o->Name();
        }
    }

    // The order of these members matters: h comes first so that an engine exists when the objects
    // are created, and each parent comes before the child that takes its address.
    engine::testing::Headless h;
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a);
    SceneObject& c = SceneObject::Create("C", &b);
    SceneObject& d = SceneObject::Create("D");
};

TEST_F(TransformCache, WorldPlacesFollowEveryChangeUpTheChain) {
    Transform& ta = a.GetTransform();
    Transform& tb = b.GetTransform();
    Transform& tc = c.GetTransform();
    Transform& td = d.GetTransform();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on one another and cannot be shuffled freely: mirroring the root, for
    // example, turns the scale of 2 set earlier into -2. Many of them write straight to the public
    // fields without calling a setter, so the change has to be noticed without one.
    const Step steps[] = {
        {"the root moves by its field", [&] { ta.localPosition.x += 5.f; }},
        {"the root turns", [&] { ta.localEulerAngles.z = 90.f; }},
        {"the middle one turns",
         [&] {
             tb.localEulerAngles = {0.f, 0.f, -45.f};
         }},
        {"the root is scaled on one axis", [&] { ta.localScale.x = 2.f; }},
        {"the middle one is scaled whole",
         [&] {
             tb.localScale = {0.5f, 3.f, 1.f};
         }},
        {"the grandchild moves in world space",
         [&] {
             tc.SetPosition({7.f, -2.f, 0.f});
         }},
        {"the grandchild turns in world space", [&] { tc.SetRotation(10.f); }},
        {"the middle one moves under the other root, keeping its place", [&] { tb.SetParent(&td, true); }},
        {"the other root moves",
         [&] {
             td.localPosition = {0.f, 0.f, 0.f};
         }},
        {"the middle one moves back under the first root as it is", [&] { tb.SetParent(&ta, false); }},
        {"the grandchild leaves for the root", [&] { tc.SetParent(nullptr); }},
        {"the grandchild goes under the other root", [&] { tc.SetParent(&td, false); }},
        {"the root is mirrored", [&] { ta.localScale.x = -ta.localScale.x; }},
        {"a sign-only change of zero", [&] { td.localPosition.x = -0.f; }},
    };
    // This first read fills the caches; without it the first step would not be tested against a
    // filled one.
    ExpectAllMatchTheWalk("at the start");
    for (const Step& step : steps) {
        step.act();
        ExpectAllMatchTheWalk(step.what);
    }
}

TEST_F(TransformCache, AParentDestroyedAndAnotherMadeInItsPlaceIsNotTakenForIt) {
    Transform& tc = c.GetTransform();
    // Fills C's cache while B is still its parent. A gives (1, 2), B adds 3 to x and C adds 1.5 to
    // y, so this is (4, 3.5), well away from the values expected later.
    const Vec3 before = tc.Position();
    // C goes to a new parent while the old one dies: whatever address the new one gets, C follows it.
    c.GetTransform().SetParent(nullptr, false);
    // From here on b must not be used, which also rules out ExpectAllMatchTheWalk, since it reads
    // all four objects.
    SceneObject::DestroyImmediate(b);
    auto& fresh = SceneObject::Create("Fresh");
    fresh.GetTransform().localPosition = {10.f, 10.f, 0.f};
    tc.SetParent(&fresh.GetTransform(), false);
    const Vec3 after = tc.Position();
    EXPECT_EQ(after.x, 10.f);
    // The new parent is neither turned nor scaled, so C's own offset of (0, 1.5) is simply added
    // to (10, 10).
    EXPECT_EQ(after.y, 11.5f);
    EXPECT_NE(before.x, after.x);
}

}  // namespace
