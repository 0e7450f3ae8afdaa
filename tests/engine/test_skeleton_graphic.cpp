/*
 * Checks a skeleton drawn as a UI element: how its animation advances, where its quads land, how
 * it answers the pointer and which properties a document can set. The fixture starts a headless
 * engine and puts a figure under a canvas. From there a test either runs frames through the
 * engine, so that the UI or animation systems do the work, or calls the mesh builder directly with
 * a recording sink and reads back the quads.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::SceneObject;
using engine::SkeletonGraphic;

// The members are built in the order they are declared, and that order matters: the rig content
// supplies the options for the headless engine, and the canvas is created last, once the engine is
// up. Destruction runs the other way, so the engine goes before the content.
class SkeletonGraphicTest : public ::testing::Test {
  protected:
    enginetest::RigContent content;
    engine::testing::Headless h{content.Options()};
    SceneObject& canvas = MakeCanvas();

    static SceneObject& MakeCanvas() {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }
    // Returns a figure that can be used at once: SetAnimation and SetToSetupPose work on it before
    // any frame has run. A rig name that doesn't exist is accepted here and shows up only later.
    SkeletonGraphic& Figure(const char* rig, engine::Vec2 pos = {}) {
        auto& o = SceneObject::Create("Figure", &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // The size gives the rectangle an area around its centre, which is the point the raycast
        // test probes.
        rt.sizeDelta = {200.f, 200.f};
        rt.anchoredPosition = pos;
        auto& g = o.AddComponent<SkeletonGraphic>();
        g.rigName = rig;
        return g;
    }
    // Builds the mesh outside the frame loop, with a white tint so that the recorded colours are
    // the figure's own.
    static enginetest::RecordingSink Draw(const SkeletonGraphic& g) {
        enginetest::RecordingSink sink;
        g.BuildUiMesh(engine::UiLayout::Of(g.GetObject()), engine::Color::White(), sink);
        return sink;
    }
};

TEST_F(SkeletonGraphicTest, TheSystemAdvancesItAndAOneShotCompletesOnce) {
    auto& g = Figure("Arm");
    int completions = 0;
    auto entry = g.SetAnimation("Attack", false);  // half a second
    ASSERT_TRUE(entry);
    entry->onComplete = [&](engine::TrackEntry&) { ++completions; };
    h.RunSeconds(0.25);
    EXPECT_GT(g.CurrentTime(), 0.1f);
    EXPECT_EQ(completions, 0);
    // By now 2.25 seconds have run, several times the length of the clip, so a callback fired on
    // every later frame or on a repeat would push the count above one.
    h.RunSeconds(2.0);
    EXPECT_EQ(completions, 1);

    g.SetAnimation("Walk", true);
    g.paused = true;
    h.RunSeconds(0.5);
    // Zero also shows that the new animation starts from its beginning and doesn't inherit the
    // time of the finished one.
    EXPECT_FLOAT_EQ(g.CurrentTime(), 0.f) << "paused";
    g.paused = false;
    g.timeScale = 2.f;
    h.RunSeconds(0.25);
    // A quarter of a second at double speed gives 0.25 * 2 = 0.5; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(g.CurrentTime(), 0.5f, 0.05f);
}

TEST_F(SkeletonGraphicTest, SlotsArePlacedFromThePivotAtTheCanvasScale) {
    struct Case {
        const char* name;
        float scale;
        engine::Vec2 pos;
    };
    const Case cases[] = {
        {"default scale", 100.f, {0.f, 0.f}},
        {"half scale, moved", 50.f, {-120.f, 40.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = Figure("Arm", c.pos);
        g.scale = c.scale;
        // No frame runs in this test, so the pose has to be set by hand before drawing.
        g.SetToSetupPose();
        engine::Vec2 pivot = g.GetObject().GetComponent<engine::RectTransform>()->ScreenCenter();
        auto sink = Draw(g);
        ASSERT_EQ(sink.quads.size(), 2u);
        // The arm bone stands one rig unit right of the root; the hand two more up (the arm is turned).
        const auto& arm = sink.quads[0].toWorld;
        EXPECT_NEAR(arm.tx, pivot.x + c.scale, 1e-3f);
        EXPECT_NEAR(arm.ty, pivot.y, 1e-3f);
        const auto& hand = sink.quads[1].toWorld;
        EXPECT_NEAR(hand.tx, pivot.x + c.scale, 1e-3f);
        // At scale 50 the hand is 2 * 50 = 100 pixels above the pivot, so its y is smaller by 100.
        EXPECT_NEAR(hand.ty, pivot.y - 2.f * c.scale, 1e-3f) << "screen y grows downwards";
        EXPECT_EQ(sink.quads[0].color, (engine::Color{1.f, 0.f, 0.f, 128.f / 255.f})) << "the slot colour";
        SceneObject::DestroyImmediate(g.GetObject());
    }
}

TEST_F(SkeletonGraphicTest, AMissingRigLogsAndDrawsNothing) {
    auto& g = Figure("NoSuchRig");
    h.RunFrames(2);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "rig NoSuchRig"));
    EXPECT_FALSE(g.Valid());
    // With no rig there is no track entry to return, so callers must check the result before they
    // attach a callback.
    EXPECT_EQ(g.SetAnimation("Walk", true), nullptr);
    EXPECT_TRUE(Draw(g).quads.empty());
}

TEST_F(SkeletonGraphicTest, ItTakesThePointerOnlyWhenARaycastTarget) {
    auto& g = Figure("Arm");
    engine::Vec2 centre = g.GetObject().GetComponent<engine::RectTransform>()->ScreenCenter();
    g.raycastTarget = false;
    // Null also means that the canvas behind the figure doesn't take the hit in its place.
    EXPECT_EQ(engine::UiSystem::Raycast(centre), nullptr);
    g.raycastTarget = true;
    EXPECT_EQ(engine::UiSystem::Raycast(centre), &g.GetObject());
}

TEST_F(SkeletonGraphicTest, ADocumentFillsItsProperties) {
    std::string text = R"({"name": "Fig", "root": {"name": "Fig", "components": [
        {"type": "RectTransform"},
        {"type": "SkeletonGraphic", "rig": "Arm", "animation": "Walk", "loop": false, "timeScale": 1.5,
         "scale": 60, "color": "#00FF00", "raycastTarget": false}]}})";
    auto doc = engine::TemplateBuilder::ParseText(text, "prefab", "Fig.json");
    ASSERT_TRUE(doc);
    engine::TemplateBuilder b(h.GetEngine().Registry());
    SceneObject* o = b.BuildPrefab(*doc, "Fig.json");
    ASSERT_NE(o, nullptr);
    auto* g = o->GetComponent<SkeletonGraphic>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CurrentName(), "Walk");
    EXPECT_FALSE(g->loop);
    EXPECT_FLOAT_EQ(g->timeScale, 1.5f);
    EXPECT_FLOAT_EQ(g->scale, 60.f);
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(g->color, (engine::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_FALSE(g->raycastTarget);
}

}  // namespace
