/*
 * Runs SkeletonAnimation components inside a headless engine whose rig files come from a content
 * folder the tests can add to. Tests create components by rig name, then check what they report,
 * what was logged and what they draw. Loading is expected to be shared and remembered by name, for
 * good rigs and broken ones alike. The last test leaves the fixture aside and loads the rigs of
 * the source content folder straight through the animation system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

using engine::SceneObject;
using engine::SkeletonAnimation;

class Rigs : public ::testing::Test {
  protected:
    // Must stay above the engine: members are built in declaration order and the engine's
    // initialiser calls content.Options(). Destruction runs in reverse, so the engine is gone
    // before the content.
    enginetest::RigContent content;
    engine::testing::Headless h{content.Options()};

    // Sets nothing but the rig name and starts no animation. Calling it twice with one name gives
    // two objects, which is how the tests ask for the same rig twice. The scene object owns the
    // component, so the reference dies with that object.
    SkeletonAnimation& Make(const std::string& rig) {
        auto& s = SceneObject::Create("Figure").AddComponent<SkeletonAnimation>();
        s.rigName = rig;
        return s;
    }
};

TEST_F(Rigs, LoadedOnceAndShared) {
    auto& a = Make("Arm");
    auto& b = Make("Arm");
    ASSERT_TRUE(a.Valid());
    ASSERT_TRUE(b.Valid());
    // Comparing addresses, not contents, shows that both components use one parsed copy.
    EXPECT_EQ(&a.GetSkeleton()->Data(), &b.GetSkeleton()->Data());
    EXPECT_EQ(a.GetSkeleton()->Data().slots.size(), 2u);
}

// Two components ask for the same bad rig, so a count of one shows that the failure is remembered
// and not logged again on the second request. The rig names differ between cases, so a remembered
// failure cannot answer for another case.
TEST_F(Rigs, BrokenOrMissingRigLogsOnceAndDrawsNothing) {
    struct Case {
        const char* rig;
        const char* text;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {"Missing", nullptr, "rig Missing: cannot read"},
        {"NotJson", "{ \"bones\": [", "rig NotJson:"},
        {"NoBones", R"({"bones": []})", "the rig has no bones"},
        {"LateParent", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "parent 'b' is not defined before it"},
        {"BadSlot", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "arm"}]})",
         "no bone 'arm'"},
        {"BadKey",
         R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"root": {"rotate": [{"time": "x"}]}}}}})",
         "'time' is not a number"},
        {"BadColour",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
         "not a #RRGGBB(AA) colour"},
        {"UnknownBone", R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"leg": {}}}}})",
         "bone leg: no such bone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rig);
        if (c.text)
            content.Write(c.rig, c.text);
        // One engine and log serve the whole loop, so lines of earlier cases must go before
        // counting.
        h.log.Clear();
        auto& s = Make(c.rig);
        auto& again = Make(c.rig);
        EXPECT_FALSE(s.Valid());
        EXPECT_FALSE(again.Valid());
        EXPECT_EQ(h.log.Count(c.logged), 1);
        // A component without a rig must still take the usual calls: starting an animation gives
        // null, and advancing and drawing do nothing.
        EXPECT_EQ(s.SetAnimation("Idle", true), nullptr);
        s.Advance(0.1f);
        enginetest::RecordingSink sink;
        s.BuildMesh(sink);
        EXPECT_TRUE(sink.quads.empty());
        EXPECT_EQ(s.CurrentName(), "");
    }
}

TEST_F(Rigs, MissingAnimationLoggedOnceAndTrackKept) {
    auto& s = Make("Arm");
    ASSERT_TRUE(s.SetAnimation("Walk", true));
    EXPECT_EQ(s.SetAnimation("Fly", true), nullptr);
    EXPECT_EQ(s.AddAnimation("Fly", true), nullptr);
    // Both the set and the add above asked for the missing name, yet they share a single log line.
    EXPECT_EQ(h.log.Count("rig Arm has no animation 'Fly'"), 1);
    EXPECT_EQ(s.CurrentName(), "Walk");
    EXPECT_FALSE(s.HasAnimation("Fly"));
    EXPECT_TRUE(s.HasAnimation("Dead"));
}

TEST_F(Rigs, ChangingTheRigNameLoadsTheNewRig) {
    content.Write("Other", R"({"bones": [{"name": "root"}], "animations": {"Idle": {"duration": 1}}})");
    auto& s = Make("Arm");
    s.SetAnimation("Walk", true);
    // Assigning the field is the whole switch; the next query has to notice it. The running Walk
    // belonged to the old rig, so no current animation may remain.
    s.rigName = "Other";
    ASSERT_TRUE(s.Valid());
    EXPECT_EQ(s.CurrentName(), "");
    EXPECT_EQ(s.GetSkeleton()->Bones().size(), 1u);
}

TEST_F(Rigs, DestroyedFromItsOwnCallback) {
    auto& s = Make("Arm");
    auto entry = s.SetAnimation("Attack", false);
    // A Ref turns false once its object is destroyed, which makes the destruction visible after
    // the frames have run.
    engine::Ref<SceneObject> owner(&s.GetObject());
    // The callback destroys the object whose component is calling it, so the component must not
    // touch its own state afterwards.
    entry->onComplete = [&](engine::TrackEntry&) { SceneObject::Destroy(s.GetObject()); };
    // The frames must outlast Attack, or the completion callback would not fire and the owner
    // would survive.
    h.RunFrames(60);
    EXPECT_FALSE(owner);
}

TEST(ShippedRigs, EveryRigLoadsWithTheFourAnimations) {
    engine::testing::Headless h;
    auto& sys = h.GetEngine().GetOrAddSystem<engine::AnimationSystem>();
    std::filesystem::path dir = std::filesystem::path(EMBERWAKE_SOURCE_CONTENT_DIR) / "rigs";
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) {
        if (f.path().extension() != ".json")
            continue;
        std::string name = f.path().stem().string();
        SCOPED_TRACE(name);
        auto rig = sys.LoadRig(name, f.path());
        ASSERT_TRUE(rig);
        for (const char* anim : {"Idle", "Walk", "Attack", "Dead"})
            EXPECT_TRUE(rig->FindAnimation(anim)) << anim;
        // The slash marks an atlas sprite reference, as in Drop/Drop60001.
        for (const auto& slot : rig->slots)
            EXPECT_NE(slot.sprite.find('/'), std::string::npos) << slot.name;
    }
}

}  // namespace
