/*
 * Checks that battle view components can be built from JSON templates with their settings applied,
 * and that wrongly shaped settings are reported and keep their defaults. The component types are
 * registered with the engine first; the templates are then instantiated and their children read
 * back by path. A second group of tests runs the path tool, which samples a curve through its
 * child objects, stores it through a save manager and loads it again. That tool shares its path
 * data in a static, which the fixture sets and clears around each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/views/AnimationItemView.h"
#include "battle/views/Bezier.h"
#include "battle/views/DissolveComp.h"
#include "battle/views/InfoRotateTweenComp.h"
#include "battle/views/ParticleView.h"
#include "battle/views/ScreenRange.h"
#include "battle/views/SmallComps.h"
#include "battle/views/SpineView.h"
#include "battle/views/ViewComponents.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"
#include "engine/ui/EmptyImage.h"
#include "world/SaveMgr.h"

namespace {

using nlohmann::json;

// An empty path means the root itself. Gives null both when the path finds no child and when the
// child lacks the component, so callers test one result.
template <class T>
T* At(engine::SceneObject& root, const char* path) {
    engine::Transform* t = *path ? root.GetTransform().Find(path) : &root.GetTransform();
    return t ? t->GetObject().GetComponent<T>() : nullptr;
}

class ViewPrefabs : public ::testing::Test {
  protected:
    // Has to run before a document is instantiated, so that its type names can be resolved.
    ViewPrefabs() { Game::RegisterViewComponents(h.GetEngine().Registry()); }
    engine::testing::Headless h;
};

TEST_F(ViewPrefabs, TemplateSettingsReachTheViews) {
    // One child for each kind of view, with the settings that are read back below by the child's
    // path.
    json doc = json::parse(R"({"name": "Views", "root": {"name": "Monster", "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
        {"type": "SpineView", "mass": 3, "IsFixed": true, "frame": 0.05}],
      "children": [
        {"name": "Blast", "components": [{"type": "ParticleSystem"},
            {"type": "ParticleItemView", "loop": true, "playOnAwake": false, "isCollider": false, "radius": 2}]},
        {"name": "Spin", "components": [{"type": "RotateComp", "RotateV3": [0, 0, 1], "Speed": 90},
            {"type": "DelayDisable", "DelayDisableTime": 0.5}]},
        {"name": "Card", "components": [{"type": "InfoRotateTweenComp", "duration": 0.5}]},
        {"name": "Ring", "components": [{"type": "ScreenRange", "IsCameraChild": false}],
         "children": [{"name": "Top", "components": [{"type": "BoxCollider2D"},
            {"type": "ScreenRangeItemView", "Trigger": false}]}]},
        {"name": "Fx", "components": [{"type": "SpriteRenderer"},
            {"type": "SpriteAnimator", "clip": "Burst", "clips": [{"name": "Burst", "frameRate": 8,
             "frames": ["Battle/fx_hit", "Battle/fx_spark"], "events": [{"time": 0.25, "function": "OnAnimEnd"}]}]},
            {"type": "AnimationItemView"}]},
        {"name": "Dissolve", "components": [{"type": "DissolveComp", "dissolveSpeed": 2}]},
        {"name": "Click", "components": [{"type": "RectTransform"}, {"type": "EmptyImage", "raycastTarget": true}]},
        {"name": "Path", "components": [{"type": "Bezier", "Editor": true, "CurPointIndex": 2, "layerOrder": 7}]},
        {"name": "Marks", "components": [{"type": "Arrow"}, {"type": "DrawRange"}]}
      ]}})");
    engine::SceneObject* root = engine::Instantiate(doc, "Views");
    ASSERT_NE(root, nullptr);
    // The root can be built even if a component in it failed, so the log is checked as well.
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "Views"));

    auto* spine = At<Game::SpineView>(*root, "");
    ASSERT_NE(spine, nullptr);
    EXPECT_TRUE(spine->IsFixed());
    EXPECT_FLOAT_EQ(spine->frame, 0.05f);
    // The mass is written on the SpineView in the document, but it has to arrive at the
    // Rigidbody2D on the same object.
    EXPECT_FLOAT_EQ(root->GetComponent<engine::Rigidbody2D>()->Mass(), 3.f);

    auto* blast = At<Game::ParticleItemView>(*root, "Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->loop);
    EXPECT_FALSE(blast->playOnAwake);
    EXPECT_FALSE(blast->IsCollider());
    EXPECT_FLOAT_EQ(blast->Radius(), 2.f);

    auto* spin = At<Game::RotateComp>(*root, "Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->Speed, 90.f);
    EXPECT_FLOAT_EQ(At<Game::DelayDisable>(*root, "Spin")->DelayDisableTime, 0.5f);
    EXPECT_FLOAT_EQ(At<Game::InfoRotateTweenComp>(*root, "Card")->duration, 0.5f);
    EXPECT_FALSE(At<Game::ScreenRange>(*root, "Ring")->IsCameraChild);
    EXPECT_FALSE(At<Game::ScreenRangeItemView>(*root, "Ring/Top")->Trigger);
    EXPECT_FLOAT_EQ(At<Game::DissolveComp>(*root, "Dissolve")->dissolveSpeed, 2.f);
    EXPECT_NE(At<engine::EmptyImage>(*root, "Click"), nullptr);
    EXPECT_NE(At<Game::Arrow>(*root, "Marks"), nullptr);
    EXPECT_NE(At<Game::DrawRange>(*root, "Marks"), nullptr);
    auto* bezier = At<Game::Bezier>(*root, "Path");
    ASSERT_NE(bezier, nullptr);
    EXPECT_TRUE(bezier->Editor);
    EXPECT_EQ(bezier->CurPointIndex, 2);

    // The effect view works from the document alone: its clip plays and ends once.
    auto* fx = At<Game::AnimationItemView>(*root, "Fx");
    ASSERT_NE(fx, nullptr);
    fx->Init();
    int ends = 0;
    auto handle = fx->AnimationEndEvent.Subscribe([&](Game::AnimationItemView*) { ++ends; });
    // Two frames at 8 a second last 0.25 s, which is where the OnAnimEnd event sits. One second
    // covers that several times over, so an ending that fired again would be counted.
    fx->PlayAnim("Burst");
    h.RunSeconds(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fx->Animator()->clips.front().frames.size(), 2u);
}

TEST_F(ViewPrefabs, AWrongShapeIsReportedAndKeepsTheDefault) {
    // Three settings of a wrong shape: a vector with one number, a word for a number and a frame
    // rate of 0. The rest of the template must still be built.
    json doc = json::parse(R"({"name": "Bad", "root": {"name": "Spin", "components": [
        {"type": "RotateComp", "RotateV3": [1], "Speed": "fast"},
        {"type": "SpriteAnimator", "clips": [{"name": "Z", "frameRate": 0, "frames": ["Battle/fx_hit"]}]}]}})");
    engine::SceneObject* root = engine::Instantiate(doc, "Bad");
    ASSERT_NE(root, nullptr);
    auto* spin = root->GetComponent<Game::RotateComp>();
    EXPECT_FLOAT_EQ(spin->Speed, 0.f);
    // The single number is not taken as x; the vector stays entirely at its default. The bad frame
    // rate is likewise replaced by the default 12.
    EXPECT_EQ(spin->RotateV3, (engine::Vec3{0.f, 0.f, 1.f}));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "RotateV3"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "Speed"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "frameRate"));
    EXPECT_FLOAT_EQ(root->GetComponent<engine::SpriteAnimator>()->clips.front().frameRate, 12.f);
}

// A path tool with control points at `points`, started and run one frame.
class BezierTool : public ViewPrefabs {
  protected:
    // The static data is set to an empty set before the tool starts, so earlier paths play no
    // part. The children and the save manager must also be in place before the frame runs, because
    // that frame starts the tool and samples the curve. The parent stays at the origin, so local
    // and world positions agree.
    Game::Bezier& Make(std::initializer_list<engine::Vec3> points, bool editor = true) {
        Game::PathHelper::Data = Game::BerierPathData{};
        auto& o = engine::SceneObject::Create("Path");
        for (engine::Vec3 p : points)
            engine::SceneObject::Create("P", &o).GetTransform().localPosition = p;
        auto& b = o.AddComponent<Game::Bezier>();
        b.Editor = editor;
        saves.Awake();
        b.SetSaveMgr(&saves);
        h.RunFrames(1);
        return b;
    }
    // The data is static and would otherwise stay for the next test in the process.
    ~BezierTool() override { Game::PathHelper::Data.reset(); }
    Game::SaveMgr saves;
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(BezierTool, SamplesTheQuadraticOrCubicCurveThroughItsChildren) {
    struct Case {
        std::initializer_list<engine::Vec3> points;
        engine::Vec3 first, middle, last;
    };
    // t = 0.02 for the first sample, 0.5 for the 25th, 1 for the last.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {0.04f, 0.0784f, 0}, {1.f, 1.f, 0}, {2, 0, 0}},
        {{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, {0.002368f, 0.1176f, 0}, {1.f, 1.5f, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        // Three children make a quadratic curve, four a cubic one. Sample i is taken at t = (i +
        // 1) / 50, so the first control point itself is not sampled while the last one is. For the
        // quadratic at t = 0.02, x = 2 x 0.98 x 0.02 x 1 + 0.0004 x 2 = 0.04 and y = 2 x 0.98 x
        // 0.02 x 2 = 0.0784.
        auto& b = Make(c.points);
        ASSERT_EQ(b.Points.size(), 50u);
        ExpectNear(b.Points[0], c.first);
        ExpectNear(b.Points[24], c.middle);
        ExpectNear(b.Points[49], c.last);
        ASSERT_NE(b.Line(), nullptr);
        EXPECT_EQ(b.Line()->PositionCount(), 50);
        EXPECT_EQ(b.Line()->sortingOrder, Game::Bezier::kLineOrder);
        // The old path is destroyed and a frame run before the next case creates its own, so the
        // two do not overlap.
        engine::SceneObject::Destroy(b.GetObject());
        h.RunFrames(1);
    }
}

TEST_F(BezierTool, SavedPathsComeBackWithTheirControlPointsAndCanBeDeleted) {
    auto& b = Make({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    // The index counts from 0 and the stored id from 1, so this saves path 1.
    b.CurPointIndex = 0;
    b.Save(false);
    EXPECT_TRUE(h.log.Contains("BezierPathConfig 保存成功！"));
    ASSERT_TRUE(Game::PathHelper::Data);
    ASSERT_EQ(Game::PathHelper::Data->Paths.size(), 1u);
    // A saved path keeps both the 50 samples and the control points. The samples alone would not
    // bring the children back to their places.
    const auto& saved = Game::PathHelper::Data->Paths[0];
    EXPECT_EQ(saved.PathId, 1);
    EXPECT_EQ(saved.PathPoint.size(), 50u);
    ASSERT_EQ(saved.CtrlPoint.size(), 3u);
    ExpectNear(saved.CtrlPoint[1], {1, 2, 0});

    // Moved points go back to the stored ones; a fresh tool reads the save, not the shipped file.
    b.ControlPoints[1]->localPosition = {5, 5, 0};
    b.ResetCtrlPos();
    ExpectNear(b.ControlPoints[1]->Position(), {1, 2, 0});
    // Outside editor mode the tool works from the loaded paths, and the line must still get its 50
    // points.
    b.Editor = false;
    b.LoadPaths();
    EXPECT_EQ(b.PathDataArray.size(), 1u);
    h.RunFrames(1);
    EXPECT_EQ(b.Line()->PositionCount(), 50);

    // True deletes the current path instead of storing it. The entry must go from both the shared
    // data and the tool's own array.
    b.Save(true);
    EXPECT_TRUE(Game::PathHelper::Data->Paths.empty());
    EXPECT_TRUE(b.PathDataArray.empty());
}

TEST_F(BezierTool, WithoutASaveManagerNothingIsWritten) {
    auto& b = Make({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    // Takes away the manager that Make had set. Save must then log an error and must not go on to
    // report success.
    b.SetSaveMgr(nullptr);
    b.Save(false);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "not saved"));
    EXPECT_FALSE(h.log.Contains("保存成功"));
}

}  // namespace
