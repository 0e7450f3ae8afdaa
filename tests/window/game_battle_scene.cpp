/*
 * Builds a battle scene by hand from the game's views, with no game boot, runs it for a short
 * while and checks both its behaviour and its picture. BattleScene holds the injection context the
 * views need, fills the scene in Build and moves the monsters in Step. The test calls Build from
 * the start-up callback and Step from the frame callback, copying positions and particle counts
 * into locals as it goes. After the run those copies show that the monsters walked and the effects
 * played, and the picture is scanned for colours and for the placeholder.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "battle/views/AnimationItemView.h"
#include "battle/views/ParticleView.h"
#include "battle/views/SpineView.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/app/App.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

// A battle drawn by the game's own views in a real window from the packed atlases and shipped rigs:
// ground, decorations, the hero, monsters walking in, drops, a particle effect and a flip-book blast.
namespace {

using engine::SceneObject;
using engine::Vec2;
using Game::GlobalEnum;

using game_window::HaveDisplay;
using game_window::Pixel;

// Must outlive the run that uses it: the views take their fields from its injector, and the
// blast's end event calls back into it.
class BattleScene {
  public:
    // The context is also installed in itself, so a view can be given the context as well as the
    // injector. Nothing here touches the scene, which is why the object can be made before the
    // engine runs.
    BattleScene() {
        ctx_.InstallAll(&injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }

    // Creates scene objects, so it belongs in the start-up callback and not in the constructor.
    // The hero is made before the monsters, which gives him the lowest order number among the
    // figures.
    void Build() {
        auto& camObj = SceneObject::Create("Main Camera");
        camObj.tag = engine::Camera::kMainTag;
        camObj.GetTransform().localPosition = {0.f, 0.f, -10.f};
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.orthographicSize = 4.5f;
        cam.background = engine::Color::Black();

        Sprite("Map/151", {0.f, 0.f}, GlobalEnum::SortingLayer::BackGround);
        Sprite("Map/Deco70007", {-6.2f, 2.4f}, GlobalEnum::SortingLayer::Decoration);
        Sprite("Map/Deco70001", {5.9f, 2.8f}, GlobalEnum::SortingLayer::Decoration);
        Sprite("Map/Deco70008", {-3.0f, -3.3f}, GlobalEnum::SortingLayer::Decoration);
        Sprite("Map/Deco70009", {4.6f, -3.0f}, GlobalEnum::SortingLayer::Decoration);

        const char* drops[] = {"Drop60001", "Drop60002", "Drop60003", "Drop60004", "Drop60014", "Drop60007"};
        // The drops form a zigzag row: x goes from -2.6 to 2.9 in steps of 1.1, while y alternates
        // between -1.9 and -1.55.
        for (int i = 0; i < 6; ++i)
            Sprite(std::string("Drop/") + drops[i], {-2.6f + 1.1f * i, -1.9f + 0.35f * (i % 2)},
                   GlobalEnum::SortingLayer::Drop);

        hero = &Figure("Hero2001", {0.f, 0.f}, GlobalEnum::SortingLayer::Player,
                       GlobalEnum::SpineAnimState::Idle);
        // Monsters come in from both sides towards the hero.
        struct Mob {
            const char* rig;
            float x, y;
        };
        const Mob mobs[] = {{"Monster1001", -7.5f, 1.6f},  {"Monster1002", 7.4f, 2.2f},
                            {"Monster1004", -7.0f, -1.2f}, {"Monster1010", 7.8f, -0.6f},
                            {"Monster1021", -5.8f, 2.6f},  {"Monster1042", 6.4f, -2.6f},
                            {"Monster1007", 2.5f, 2.9f}};
        for (const Mob& m : mobs) {
            Game::SpineView& v = Figure(m.rig, {m.x, m.y}, GlobalEnum::SortingLayer::Monster,
                                        GlobalEnum::SpineAnimState::Walk);
            // Rigs face right; those on the right walk left.
            v.SetMirrorX(m.x < 0.f);
            monsters.push_back(&v);
            // The starting side is kept because Step takes the walking direction from it.
            starts.push_back({m.x, m.y});
        }

        auto& sparks = SceneObject::Create("Embers");
        sparks.GetTransform().localPosition = {1.2f, 0.6f, 0.f};
        auto& ps = sparks.AddComponent<engine::ParticleSystem>();
        ps.sprite = "Battle/fx_ember";
        ps.loop = true;
        ps.rateOverTime = 40.f;
        ps.startLifetime = {0.6f, 1.2f};
        ps.startSpeed = {1.f, 2.5f};
        ps.startSize = {0.15f, 0.35f};
        ps.shapeRadius = 0.3f;
        auto& pv = sparks.AddComponent<Game::ParticleItemView>();
        pv.loop = true;
        // The fields are injected before Init, the same order as for the other views built here.
        pv.InjectFields(injector_);
        pv.Init();
        particle = &pv;

        auto& blast = SceneObject::Create("Blast");
        blast.GetTransform().localPosition = {-2.4f, 1.2f, 0.f};
        auto& sr = blast.AddComponent<engine::SpriteRenderer>();
        auto& anim = blast.AddComponent<engine::SpriteAnimator>();
        engine::SpriteClip clip;
        clip.name = "Blast";
        clip.frames = {"Battle/fx_hit_fire", "Battle/fx_explosion", "Battle/fx_explosion", "Battle/fx_smoke"};
        clip.frameRate = 8.f;
        clip.loop = true;
        // The end event sits at the very end of the clip. Four frames at 8 a second last half a
        // second, so the looping blast can report an end about twice a second.
        clip.events = {{clip.Length(), "OnAnimEnd"}};
        anim.clips.push_back(clip);
        sr.sprite = clip.frames.front();
        auto& av = blast.AddComponent<Game::AnimationItemView>();
        av.InjectFields(injector_);
        av.Init();
        // Subscribed before PlayAnim, so that no end is missed. The handle is kept in a member for
        // as long as the scene object lives, and the lambda holds `this`, so the object must not
        // move.
        endHandle = av.AnimationEndEvent.Subscribe([this](Game::AnimationItemView*) { ++blastEnds; });
        av.PlayAnim("Blast");
        blastView = &av;
    }

    // Monsters close in on the hero a little every frame.
    void Step(float dt) {
        // The direction comes from the starting side, not the current one, so a monster would walk
        // past the hero and not jitter around x = 0. At 1.6 units a second, one that starts at
        // -7.5 is at -5.9 after a second.
        for (size_t i = 0; i < monsters.size(); ++i) {
            engine::Vec3 p = monsters[i]->Position();
            float dir = starts[i].x < 0.f ? 1.f : -1.f;
            monsters[i]->SetPosition({p.x + dir * 1.6f * dt, p.y, p.z});
        }
    }

    // These pointers refer to views on scene objects and do not own them. They are valid only
    // during the run; blastEnds is a plain count and can still be read afterwards.
    std::vector<Game::SpineView*> monsters;
    std::vector<Vec2> starts;
    Game::SpineView* hero = nullptr;
    Game::ParticleItemView* particle = nullptr;
    Game::AnimationItemView* blastView = nullptr;
    Game::EventHandle endHandle;
    int blastEnds = 0;

  private:
    // The pivot is copied from the atlas entry. When the reference does not split, or the atlas or
    // sprite is not found, the renderer keeps its default pivot.
    engine::SpriteRenderer& Sprite(const std::string& ref, Vec2 pos, GlobalEnum::SortingLayer layer) {
        auto& o = SceneObject::Create(ref);
        o.GetTransform().localPosition = {pos.x, pos.y, 0.f};
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite = ref;
        s.sortingLayer = static_cast<int>(layer);
        std::string atlas, name;
        if (engine::SpriteAtlasLibrary::SplitReference(ref, atlas, name))
            if (const engine::SpriteAtlas* a = atlases_.Get(atlas))
                if (const engine::AtlasSprite* sp = a->Find(name))
                    s.pivot = {sp->pivotX, sp->pivotY};
        return s;
    }

    // Builds a figure around a rig. The rig name is set before the view's Init, and the sorting,
    // speed and state are set after it.
    Game::SpineView& Figure(const char* rig, Vec2 pos, GlobalEnum::SortingLayer layer,
                            GlobalEnum::SpineAnimState state) {
        auto& o = SceneObject::Create(rig);
        o.GetTransform().localPosition = {pos.x, pos.y, 0.f};
        // A kinematic body is not pushed by forces or gravity, so the monsters move only as Step
        // places them.
        o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& sk = o.AddComponent<engine::SkeletonAnimation>();
        sk.rigName = rig;
        auto& v = o.AddComponent<Game::SpineView>();
        v.InjectFields(injector_);
        v.Init();
        v.SetSortingLayer(layer);
        // Each figure gets its own number within its layer, in the order of creation: 0 for the
        // hero, then 1 to 7 for the monsters. Overlapping monsters therefore have a fixed drawing
        // order.
        v.SetOrderInLayer(order_++);
        v.SetSpeed(1.5f);
        v.SetAnimState(state);
        return v;
    }

    engine::SpriteAtlasLibrary atlases_;
    Injection::Context ctx_;
    // Must stay declared after ctx_, because members are initialised in order of declaration and
    // the injector is built from the context.
    Injection::Injector injector_{ctx_};
    int order_ = 0;
};

TEST(GameBattleScene, DrawsABattleFromTheShippedArt) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    engine::AppConfig config = game_window::WindowConfig("battle_scene_window", 60);
    const std::filesystem::path shot = config.screenshot;
    std::filesystem::remove(shot);
    BattleScene scene;
    // The scene is gone when the run returns: what the checks need is taken frame by frame.
    std::vector<float> startX, lastX;
    bool allWalk = true;
    int particles = 0;
    int code = engine::RunApp(
        config,
        [&](engine::Engine&) {
            scene.Build();
            // Recorded after Build and before the first Step, so these are the untouched starting
            // positions.
            for (auto* m : scene.monsters)
                startX.push_back(m->Position().x);
            return true;
        },
        [&](engine::Engine& e) {
            scene.Step(e.DeltaTime());
            lastX.clear();
            for (auto* m : scene.monsters) {
                lastX.push_back(m->Position().x);
                // Once false it stays false, so a monster that leaves its walk for even one frame
                // fails the test.
                allWalk = allWalk && Game::SpineView::AnimName(m->AnimState()) == "Walk";
            }
            // The peak is kept because embers die and are replaced, and the last frame alone might
            // show few of them.
            particles = std::max(particles, scene.particle->MainSystem()->ParticleCount());
        });
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    ASSERT_EQ(code, 0);

    // Guards the loop below, which would pass without checking anything if no monsters had been
    // recorded.
    ASSERT_GE(startX.size(), 5u);
    ASSERT_EQ(lastX.size(), startX.size());
    EXPECT_TRUE(allWalk);
    for (size_t i = 0; i < startX.size(); ++i) {
        // At 1.6 units a second the walk must last more than 0.625 seconds to cover over one unit.
        EXPECT_GT(std::abs(lastX[i] - startX[i]), 1.f) << "monster " << i << " did not walk";
        // Ending nearer to x = 0 proves the direction. The tightest case starts at 2.5: it may
        // pass the hero, but must not travel 5 units or more.
        EXPECT_LT(std::abs(lastX[i]), std::abs(startX[i]));
    }
    EXPECT_GT(particles, 0);
    EXPECT_GE(scene.blastEnds, 1);

    engine::SurfacePtr png(IMG_Load(shot.string().c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    std::set<uint32_t> colours;
    int magenta = 0;
    // Every second pixel in both directions is enough: 640 by 360 samples for this window.
    for (int y = 0; y < png->h; y += 2)
        for (int x = 0; x < png->w; x += 2) {
            uint32_t v = Pixel(png.get(), x, y);
            colours.insert(v);
            uint8_t r, g, b;
            SDL_GetRGB(v, png->format, &r, &g, &b);
            // The comparison adds 0 or 1. The limits leave a little room around pure magenta, so
            // 250, 5, 250 counts while a purple such as 200, 0, 200 does not.
            magenta += r > 240 && g < 16 && b > 240;
        }
    // A blank or nearly flat picture has far fewer colours than this.
    EXPECT_GT(colours.size(), 200u);
    EXPECT_EQ(magenta, 0) << "a sprite fell back to the placeholder";
}

}  // namespace
