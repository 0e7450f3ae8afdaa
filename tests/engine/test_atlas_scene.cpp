/*
 * Lays out a fixed scene and renders it once into an offscreen picture. SceneBuilder turns atlas
 * references and posed rigs into ordinary sprite objects, and the camera draws them through the
 * SDL renderer. The result is judged in three ways: no error line mentions a sprite, no pixel has
 * the magenta of the placeholder, and the ground covers the four corners.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

// A battle-like scene drawn from the shipped atlases: ground, decorations, posed rigs, drops, weapon
// items, an effect and damage digits. Nothing may fall back to the placeholder. The frame is kept as
// battle_scene.png beside the test for a look.
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec2;

// Places sprites on one sorting layer in the order of the calls. It is also a mesh sink: Rig feeds
// posed slots to its own SpriteQuad, which makes a scene object for each of them.
class SceneBuilder : public engine::MeshSink {
  public:
    explicit SceneBuilder(int layer) : layer_(layer) {}

    // The reference also serves as the object's name. Scale is uniform here; SpriteQuad overwrites
    // it afterwards when it needs separate axes.
    SpriteRenderer& Sprite(const std::string& ref, Vec2 pos, float scale = 1.f, float degrees = 0.f) {
        auto& o = SceneObject::Create(ref);
        o.GetTransform().localPosition = {pos.x, pos.y, 0.f};
        o.GetTransform().localEulerAngles = {0.f, 0.f, degrees};
        o.GetTransform().localScale = {scale, scale, 1.f};
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = ref;
        s.sortingLayer = layer_;
        // Rising order puts later sprites over earlier ones on the same layer, so the order of
        // calls is the drawing order.
        s.sortingOrder = order_++;
        std::string atlas, name;
        // Takes the pivot from the atlas so that the sprite sits on its position as the artwork
        // intends. If the reference does not resolve, the renderer's default pivot stays and the
        // fault shows up when the frame is drawn.
        if (engine::SpriteAtlasLibrary::SplitReference(ref, atlas, name))
            if (const engine::SpriteAtlas* a = atlases_.Get(atlas))
                if (const engine::AtlasSprite* sp = a->Find(name))
                    s.pivot = {sp->pivotX, sp->pivotY};
        return s;
    }
    // Poses a rig at `time` of `animation` and lays its slots out as sprites (pivot on the bone).
    bool Rig(const fs::path& file, const char* animation, float time, Vec2 at, float mirror = 1.f) {
        std::ifstream in(file);
        std::string err;
        std::shared_ptr<const engine::SkeletonData> data =
            engine::SkeletonData::Parse(nlohmann::json::parse(in, nullptr, false), err);
        // Nothing has been created at this point, so a false result leaves the scene as it was.
        if (!data)
            return false;
        engine::Skeleton sk(data);
        // An unknown animation is not a failure: the rig is then laid out in its unanimated pose.
        if (const engine::AnimationData* anim = data->FindAnimation(animation))
            sk.Apply(*anim, time);
        // Apply poses the bones; the world matrices read below follow from that pose, so they must
        // be updated in between.
        sk.UpdateWorldTransform();
        // Must be set before the loop, because SpriteQuad multiplies it into each bone. A mirror
        // of -1 flips the figure left to right about its own position.
        at_ = engine::Affine2::Trs(at, 0.f, {mirror, 1.f});
        // Slot order becomes sprite order, so later slots of a rig cover earlier ones.
        for (size_t i = 0; i < data->slots.size(); ++i)
            SpriteQuad(data->slots[i].sprite, sk.Bones()[static_cast<size_t>(data->slots[i].bone)].world,
                       sk.Slots()[i].color);
        return true;
    }
    void SpriteQuad(const std::string& sprite, const engine::Affine2& bone, engine::Color color) override {
        // The figure's placement goes on the left, so the bone acts first, in rig space, and the
        // result is then mirrored and moved into the scene.
        engine::Affine2 w = at_ * bone;
        // Splits the matrix into what a transform can hold: the length of the x axis is the x
        // scale, its direction the angle, and the determinant over that length the signed y scale.
        float sx = std::hypot(w.a, w.b);
        // The sign carries the mirroring. An unrotated bone in a mirrored figure has a = -1 and d
        // = 1, so the determinant is -1, the angle 180 degrees and the y scale -1, which together
        // amount to a flip in x.
        float det = w.a * w.d - w.b * w.c;
        // The factor turns radians into degrees, which the Euler angles expect.
        auto& s = Sprite(sprite, {w.tx, w.ty}, 1.f, std::atan2(w.b, w.a) * 57.29578f);
        // An x axis of length zero would divide by zero, so y falls back to 1; the sprite has no
        // width then anyway.
        s.GetTransform().localScale = {sx, sx > 0.f ? det / sx : 1.f, 1.f};
        s.color = color;
    }
    // Rig passes slots to SpriteQuad alone, so there are no triangles to handle; the override is
    // there to complete the interface.
    void Triangles(const std::string&, std::span<const engine::MeshVertex>, std::span<const int>) override {}

  private:
    engine::SpriteAtlasLibrary atlases_{{EMBERWAKE_ATLAS_DIR}};
    engine::Affine2 at_;
    int layer_;
    // Counts per builder, so two builders both start at 0 and need different layers to keep their
    // sprites apart.
    int order_ = 0;
};

TEST(ShippedArtScene, BattleSceneDrawsWithoutPlaceholders) {
    const fs::path data = EMBERWAKE_SOURCE_CONTENT_DIR;
    engine::testing::HeadlessOptions o;
    o.width = 960;
    o.height = 540;
    // Has the same size as the virtual screen set above, so the picture read back is the whole
    // view.
    o.renderer = engine::SdlRenderer::Offscreen(960, 540);
    o.contentDir = data;
    engine::testing::Headless h{std::move(o)};
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = engine::Camera::kMainTag;
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = 3.2f;
    // Black also serves the corner check at the end: a corner that is still black was not covered
    // by the ground.
    cam.background = engine::Color::Black();

    // Both number their sprites from 0; the layers keep the decorations beneath figures and items
    // whatever the order of calls.
    SceneBuilder ground(0), items(1);
    ground.Sprite("Map/151", {0.f, 0.f});  // half-density page, drawn at its full 19.2 x 10.8
    ground.Sprite("Map/Deco70007", {-4.6f, 0.6f});
    ground.Sprite("Map/Deco70001", {4.4f, 1.4f});
    ground.Sprite("Map/Deco70008", {-1.8f, -2.4f});
    ground.Sprite("Map/Deco70009", {2.6f, -2.6f});
    ground.Sprite("Battle/item_aura_ring", {0.f, 0.2f}, 0.8f);
    // Back to front so lower figures overlap higher ones.
    const fs::path rigs = data / "rigs";
    struct Figure {
        const char* rig;
        const char* anim;
        float time, x, y, mirror;
    };
    const Figure figures[] = {
        {"Monster1042", "Walk", 0.1f, -3.4f, 1.2f, 1.f},
        {"Monster1002", "Walk", 0.2f, 2.4f, 1.6f, -1.f},
        {"Monster1021", "Attack", 0.25f, 3.6f, -0.2f, -1.f},
        {"Monster1010", "Walk", 0.3f, -2.0f, -0.6f, 1.f},
        {"Hero2001", "Walk", 0.15f, 0.f, -0.4f, 1.f},
        {"Monster1004", "Walk", 0.45f, 1.7f, -1.2f, -1.f},
        {"Monster1007", "Idle", 0.5f, -1.0f, -2.0f, 1.f},
        {"Monster1099", "Walk", 0.2f, -5.6f, -1.6f, 1.f},
    };
    for (const Figure& f : figures)
        ASSERT_TRUE(items.Rig(rigs / (std::string(f.rig) + ".json"), f.anim, f.time, {f.x, f.y}, f.mirror))
            << f.rig;
    // Set out 0.9 apart from x = -1.4 to 3.1, with every second one raised by 0.15.
    const char* drops[] = {"Drop60001", "Drop60002", "Drop60003", "Drop60004", "Drop60014", "Drop60007"};
    for (int i = 0; i < 6; ++i)
        items.Sprite(std::string("Drop/") + drops[i], {-1.4f + 0.9f * i, -2.7f + 0.15f * (i % 2)});
    items.Sprite("Battle/item_fireball", {1.0f, 0.6f}, 1.f, 20.f);
    items.Sprite("Battle/item_knife", {-0.9f, 0.3f}, 1.f, 160.f);
    items.Sprite("Battle/fx_explosion", {3.6f, 0.3f}, 0.7f);
    items.Sprite("Battle/item_lightning", {-2.0f, -0.6f}, 0.9f);
    // Three digits 0.25 apart form the damage number 125.
    items.Sprite("Number/red_1", {3.35f, 1.4f}, 0.8f);
    items.Sprite("Number/red_2", {3.6f, 1.4f}, 0.8f);
    items.Sprite("Number/red_5", {3.85f, 1.4f}, 0.8f);
    items.Sprite("Number/white_8", {-2.0f, 0.4f}, 0.7f);

    h.Render();
    // The cast holds because the options above supplied an SdlRenderer.
    auto& renderer = static_cast<engine::SdlRenderer&>(h.GetEngine().GetRenderer());
    // Must follow Render, since it reads the frame that was just drawn.
    engine::SurfacePtr frame = renderer.ReadPixels();
    ASSERT_TRUE(frame);
    // The relative path puts the picture in the working directory of the test run.
    renderer.SaveScreenshot("battle_scene.png");
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "sprite"))
        << "a sprite fell back to the placeholder";
    // Counts fully opaque magenta pixels, each comparison adding 0 or 1. This catches a
    // placeholder on screen independently of the log check.
    int magenta = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            magenta += reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                         y * frame->pitch)[x] == 0xFFFF00FFu;
    EXPECT_EQ(magenta, 0);
    // The ground tile reaches every corner of the view: it drew at its full world size.
    for (auto [x, y] : {std::pair{0, 0}, {frame->w - 1, 0}, {0, frame->h - 1}, {frame->w - 1, frame->h - 1}})
        EXPECT_NE(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                    y * frame->pitch)[x],
                  0xFF000000u)
            << x << "," << y;
}

}  // namespace
