/*
 * Plays three effect prefabs over one ground tile and checks their timing, their particles, a
 * trigger contact and the pixels they draw. A first short run pictures the bare ground, and a
 * second run builds an EffectsScene and steps it each frame. Build subscribes to the end and
 * trigger events, which write into the scene, while Step advances the clock those handlers read
 * and tracks the particle peaks. After both runs the two pictures are compared around each
 * effect's position, which works only because both use the same camera and ground.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "battle/views/ParticleView.h"
#include "battle/views/RigidbodyView.h"
#include "battle/views/ViewComponents.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "skills/SkillRegistry.h"
#include "world/EntityMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

// The weapons' hit and blast effects built from their shipped prefabs, played over the ground in a real
// window: each bursts, finishes in about its length, and draws its own art (the last frame catches
// them replayed mid-burst, for a look at battle_effects_window.png).
namespace {

using engine::SceneObject;
using engine::Vec2;
using game_window::HaveDisplay;
using game_window::Pixel;

constexpr int kFrames = 60;
// This is frame 53 of 60. By then the first bursts should be over, since the longest is 0.5 s, so
// without a replay the picture would show bare ground.
constexpr int kReplayFrame = kFrames - 7;  // the screenshot lands ~0.1 s into the replay

// A close camera over one ground tile: the same in both runs, so their pixels can be compared.
void CameraOverGround() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = engine::Camera::kMainTag;
    camObj.GetTransform().localPosition = {0.f, 0.f, -10.f};
    auto& cam = camObj.AddComponent<engine::Camera>();
    // Half the visible height in world units, so the view is 4.8 units tall. ChangedPixels uses
    // the same 2.4 to turn units into pixels, and the two must change together.
    cam.orthographicSize = 2.4f;
    cam.background = engine::Color::Black();
    auto& ground = SceneObject::Create("Ground");
    auto& sr = ground.AddComponent<engine::SpriteRenderer>();
    sr.sprite = "Map/151";
    sr.sortingLayer = static_cast<int>(Game::GlobalEnum::SortingLayer::BackGround);
}

// One prefab under test: the first three fields are set by the EffectsScene constructor, and the
// rest are filled by Build and while the effect plays.
struct Effect {
    const char* prefab = "";
    Vec2 at;
    float length = 0.f;  // seconds the burst should take, give or take a frame
    Game::ParticleItemView* view = nullptr;
    Game::EventHandle finish;
    // Negative means no end has been reported yet. The finish handler relies on that to store only
    // the first one.
    float finishedAt = -1.f;
    int peakParticles = 0;
};

// Owns what the views need injected and collects what they report. It is constructed before
// RunApp, Build is called once in the setup callback, and Step needs the views Build has found.
// The event handlers capture this and references into effects, so the object must stay in place
// while they are subscribed.
class EffectsScene {
  public:
    EffectsScene() {
        effects[0].prefab = "93002ItewHit", effects[0].at = {-2.6f, 1.0f}, effects[0].length = 0.3f;
        effects[1].prefab = "93012ItewHit", effects[1].at = {-2.6f, -1.2f}, effects[1].length = 0.3f;
        // The blast has to stay last, since Build picks it with effects.back() for the trigger
        // subscription.
        effects[2].prefab = "93013ItemViewBomb", effects[2].at = bombAt, effects[2].length = 0.5f;
        // The registry and the injector are put in the context before ApplyInstall, and the
        // context itself too, so that views can ask for any of the three.
        ctx_.InstallAll(entities_.get(), &injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }

    bool Build(engine::Engine& e) {
        // Component types are registered before the first Instantiate, as the prefabs carry them.
        Game::RegisterViewComponents(e.Registry());
        Game::RegisterSkillComponents(e.Registry());
        CameraOverGround();

        // A monster standing inside the blast, so the trigger has someone to report.
        auto& mob = SceneObject::Create("Monster");
        mob.layer = static_cast<int>(Game::GlobalEnum::Layer::Monster);
        // The offset puts the monster about 0.76 units from the blast's centre. With a radius of
        // 0.3 its near edge is about 0.46 away, so the blast has to reach at least that far.
        mob.GetTransform().localPosition = {bombAt.x + 0.7f, bombAt.y + 0.3f, 0.f};
        mob.AddComponent<engine::Rigidbody2D>();
        mob.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        auto& mv = mob.AddComponent<Game::RigidbodyView>();
        // Injection comes before Init here and for the effects below, so Init can already use the
        // injected services.
        mv.InjectFields(injector_);
        mv.Init();
        monster = &mv;

        for (Effect& fx : effects) {
            SceneObject* root = engine::Instantiate(fx.prefab);
            // The root's name must equal the prefab asked for, so a result under another name
            // fails the build.
            if (!root || root->Name() != fx.prefab)
                return false;
            root->GetTransform().localPosition = {fx.at.x, fx.at.y, 0.f};
            fx.view = root->GetComponent<Game::ParticleItemView>();
            if (!fx.view)
                return false;
            fx.view->InjectFields(injector_);
            fx.view->Init();
            // A looping burst would not come to an end, and the test waits for the finish event.
            fx.view->SetLoop(false);
            // Keeps the first end only, because the replay at frame 53 may report another. The
            // reference to fx stays valid because effects is a fixed array inside the scene.
            fx.finish = fx.view->OnParticleFinishEvent.Subscribe([this, &fx] {
                if (fx.finishedAt < 0.f)
                    fx.finishedAt = elapsed;
            });
        }
        Effect& bomb = effects.back();
        bombTouch = bomb.view->OnTriggerrEnterEvent.Subscribe(
            [this](Game::TriggerView*, Game::ViewBase* other) { touchedMonster |= other == monster; });
        return true;
    }

    void Step(engine::Engine& e, int frame) {
        // Time moves once per frame, so a recorded end is accurate to about a frame. The test's
        // limits leave room for that.
        elapsed += e.DeltaTime();
        for (Effect& fx : effects) {
            int n = 0;
            // Adds up the systems in the whole prefab, since a burst may be split over several
            // children.
            for (auto* ps : fx.view->GetObject().GetComponentsInChildren<engine::ParticleSystem>(true))
                n += ps->ParticleCount();
            // The count falls back to zero when a burst ends, so the highest value is what shows
            // that it emitted.
            fx.peakParticles = std::max(fx.peakParticles, n);
            if (frame == kReplayFrame)
                fx.view->Reset();
        }
    }

    // Shared by the blast and the monster, so moving it keeps the two together.
    Vec2 bombAt{1.4f, -0.2f};
    std::array<Effect, 3> effects;
    Game::RigidbodyView* monster = nullptr;
    Game::EventHandle bombTouch;
    bool touchedMonster = false;
    float elapsed = 0.f;

    // Runs before the members are destroyed, so the registry is disposed of while the context and
    // injector still exist.
    ~EffectsScene() { entities_->Dispose(); }

  private:
    // Declared ahead of injector_, which is constructed from it. Members are destroyed in reverse
    // order, so the context also outlives the injector.
    Injection::Context ctx_;
    // Contacts are reported only for views the battle's registry can name.
    std::unique_ptr<Game::EntityMgr> entities_ = std::make_unique<Game::EntityMgr>();
    Injection::Injector injector_{ctx_};
};

// Pixels that differ from the plain ground frame, in a square of `half` units around a world point.
int ChangedPixels(const SDL_Surface* shot, const SDL_Surface* plain, Vec2 at, float half) {
    // In a picture 720 pixels high one unit is 150 pixels. The blast at {1.4, -0.2} then lies 210
    // pixels right of the centre and 30 below it, as picture rows grow downwards while world y
    // grows upwards. A half of 0.5 gives r = 75, a square of 150 by 150.
    const float pxPerUnit = static_cast<float>(shot->h) / (2.f * 2.4f);
    int cx = static_cast<int>(shot->w / 2 + at.x * pxPerUnit),
        cy = static_cast<int>(shot->h / 2 - at.y * pxPerUnit);
    int r = static_cast<int>(half * pxPerUnit), changed = 0;
    // The limits are clamped to the picture, so a square over the edge is cut off rather than read
    // outside it. Both surfaces are read at the same coordinates and so need the same size.
    for (int y = std::max(0, cy - r); y < std::min(shot->h, cy + r); ++y)
        for (int x = std::max(0, cx - r); x < std::min(shot->w, cx + r); ++x)
            changed += Pixel(shot, x, y) != Pixel(plain, x, y);
    return changed;
}

TEST(GameWeaponEffects, HitAndBlastPrefabsBurstFinishAndDrawTheirArt) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display; run under xvfb-run";
    // The ground alone first, to tell the effects' pixels from it.
    engine::AppConfig plainConfig = game_window::WindowConfig("battle_effects_ground", 2);
    ASSERT_EQ(engine::RunApp(plainConfig,
                             [](engine::Engine&) {
                                 CameraOverGround();
                                 return true;
                             }),
              0);

    engine::AppConfig config = game_window::WindowConfig("battle_effects_window", kFrames);
    // Removed so that a picture left by an earlier run cannot stand in for this one.
    std::filesystem::remove(config.screenshot);
    EffectsScene scene;
    int frame = 0;
    bool built = false;
    int code = engine::RunApp(
        config,
        [&](engine::Engine& e) {
            // Kept apart from the exit code, so a prefab that failed to build is reported as such.
            built = scene.Build(e);
            return built;
        },
        [&](engine::Engine& e) { scene.Step(e, ++frame); });
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
    std::filesystem::remove_all(plainConfig.dataDir, ec);
    ASSERT_TRUE(built) << "a prefab did not build, is misnamed or has no ParticleItemView";
    ASSERT_EQ(code, 0);

    for (const Effect& fx : scene.effects) {
        EXPECT_GT(fx.peakParticles, 0) << fx.prefab;
        EXPECT_GT(fx.finishedAt, 0.f) << fx.prefab << " never reported its end";
        // Together with the next check this accepts 0.18 to 0.35 s for the 0.3 s hits and 0.3 to
        // 0.55 s for the 0.5 s blast. An effect that never ended still holds -1 and fails the
        // check above.
        EXPECT_LE(fx.finishedAt, fx.length + 0.05f) << fx.prefab;
        EXPECT_GE(fx.finishedAt, fx.length * 0.6f) << fx.prefab;
    }
    EXPECT_TRUE(scene.touchedMonster) << "the blast did not report the monster inside it";

    engine::SurfacePtr shot(IMG_Load(config.screenshot.string().c_str()));
    engine::SurfacePtr plain(IMG_Load(plainConfig.screenshot.string().c_str()));
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_NE(plain, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, plain->w);
    int magenta = 0;
    // Every second pixel in both directions is enough to find a placeholder sprite, at a quarter
    // of the reads.
    for (int y = 0; y < shot->h; y += 2)
        for (int x = 0; x < shot->w; x += 2) {
            uint8_t r, g, b;
            SDL_GetRGB(Pixel(shot.get(), x, y), shot->format, &r, &g, &b);
            magenta += r > 240 && g < 16 && b > 240;
        }
    EXPECT_EQ(magenta, 0) << "a sprite fell back to the placeholder";
    // The square of one unit around each effect must differ from the bare ground in more than 400
    // pixels, so particles that are counted but not drawn still fail.
    for (const Effect& fx : scene.effects)
        EXPECT_GT(ChangedPixels(shot.get(), plain.get(), fx.at, 0.5f), 400) << fx.prefab;
}

}  // namespace
