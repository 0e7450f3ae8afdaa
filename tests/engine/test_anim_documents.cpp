/*
 * Builds scene objects from prefab JSON and checks what the skeleton, particle, line and trail
 * components take from it. Build wraps a component list into a small document, parses it and
 * creates the object in the fixture's headless engine. One test gives good values, the other gives
 * bad ones, which have to be logged while the defaults stay in place.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/templates/TemplateBuilder.h"

namespace {

using engine::SceneObject;

class EffectDocuments : public ::testing::Test {
  protected:
    enginetest::RigContent content;
    engine::testing::Headless h{content.Options()};

    // Takes the component objects separated by commas, without the outer brackets. Returns null
    // when the text does not parse, so callers assert on the result before using it.
    SceneObject* Build(const std::string& components) {
        std::string text = R"({"name": "Fx", "root": {"name": "Fx", "components": [)" + components + "]}}";
        auto doc = engine::TemplateBuilder::ParseText(text, "prefab", "Fx.json");
        engine::TemplateBuilder b(h.GetEngine().Registry());
        return doc ? b.BuildPrefab(*doc, "Fx.json") : nullptr;
    }
};

TEST_F(EffectDocuments, ReadersFillEveryComponent) {
    SceneObject* o = Build(R"(
      {"type": "SkeletonAnimation", "rig": "Arm", "animation": "Walk", "loop": true, "timeScale": 1.5,
       "sortingLayer": 3, "sortingOrder": 7, "color": "#FF0000"},
      {"type": "ParticleSystem", "duration": 0.5, "loop": false, "playOnAwake": true, "startLifetime": [0.2, 0.4],
       "startSpeed": 2, "startSize": 0.3, "rateOverTime": 0, "bursts": [{"time": 0, "count": 6}],
       "simulationSpace": "World", "colorTo": "#FFFFFF00", "sprite": "Battle/spark", "seed": 5, "sortingOrder": 4},
      {"type": "LineRenderer", "points": [[0, 0], [1, 2, 0]], "width": 0.3, "endColor": "#00FF00", "useWorldSpace": false},
      {"type": "TrailRenderer", "time": 0.3, "minVertexDistance": 0.05, "startWidth": 0.4, "color": "#FFFF00"})");
    ASSERT_NE(o, nullptr);
    auto* skel = o->GetComponent<engine::SkeletonAnimation>();
    auto* ps = o->GetComponent<engine::ParticleSystem>();
    auto* line = o->GetComponent<engine::LineRenderer>();
    auto* trail = o->GetComponent<engine::TrailRenderer>();
    // Stops here if a component is missing, since the checks below dereference all four.
    ASSERT_TRUE(skel && ps && line && trail);

    EXPECT_EQ(skel->CurrentName(), "Walk");
    EXPECT_FLOAT_EQ(skel->timeScale, 1.5f);
    EXPECT_EQ(skel->sortingLayer, 3);
    // A colour without alpha digits is opaque.
    EXPECT_EQ(skel->color, (engine::Color{1.f, 0.f, 0.f, 1.f}));

    EXPECT_FALSE(ps->loop);
    // A pair of numbers is read as a range from min to max.
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.2f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.4f);
    EXPECT_EQ(ps->simulationSpace, engine::ParticleSpace::World);
    // Giving colorTo is what turns the fade on. The document has no matching size value, so size
    // over lifetime stays off.
    EXPECT_TRUE(ps->colorOverLifetime);
    EXPECT_FALSE(ps->sizeOverLifetime);
    EXPECT_EQ(ps->seed, 5u);
    EXPECT_TRUE(ps->IsPlaying());  // played on awake with the document's values
    h.RunFrames(1);
    // The rate is 0, so all six come from the burst at time 0. The shortest lifetime of 0.2 s
    // keeps them alive past the first frame.
    EXPECT_EQ(ps->ParticleCount(), 6);

    ASSERT_EQ(line->points.size(), 2u);
    // Points may have two or three numbers.
    EXPECT_EQ(line->points[1], (engine::Vec3{1.f, 2.f, 0.f}));
    // The single width also sets the end width. The start colour stays white because the document
    // names just the end colour.
    EXPECT_FLOAT_EQ(line->endWidth, 0.3f);
    EXPECT_EQ(line->startColor, engine::Color::White());
    EXPECT_EQ(line->endColor, (engine::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_FALSE(line->useWorldSpace);

    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.4f);
    // Likewise, the trail's single colour reaches its end colour.
    EXPECT_EQ(trail->endColor, (engine::Color{1.f, 1.f, 0.f, 1.f}));
}

// The size range lacks its second number, the burst has no count, the space name is unknown, and a
// point holds text. Each costs just its own setting: the object and its components are still
// built.
TEST_F(EffectDocuments, BadValuesAreLoggedAndKeepDefaults) {
    SceneObject* o = Build(R"(
      {"type": "ParticleSystem", "startSize": [1], "bursts": [{"time": 0}], "simulationSpace": "Galaxy"},
      {"type": "LineRenderer", "points": [[0, "a"]]},
      {"type": "SkeletonAnimation", "rig": "Missing", "animation": "Idle"})");
    ASSERT_NE(o, nullptr);
    auto* ps = o->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->startSize.min, 0.1f);
    EXPECT_TRUE(ps->bursts.empty());
    EXPECT_EQ(ps->simulationSpace, engine::ParticleSpace::Local);
    EXPECT_TRUE(o->GetComponent<engine::LineRenderer>()->points.empty());
    // The log must name the key or value at fault, so that a document's author can find it.
    EXPECT_TRUE(h.log.Contains("startSize"));
    EXPECT_TRUE(h.log.Contains("bursts"));
    EXPECT_TRUE(h.log.Contains("Galaxy"));
    EXPECT_TRUE(h.log.Contains("points"));
    h.RunFrames(2);
    // Two frames ran, but the unreadable rig is reported once and not on every frame.
    EXPECT_EQ(h.log.Count("rig Missing: cannot read"), 1);
}

}  // namespace
