/*
 * Checks that the flashing, damage number and screen shake options change what a running headless
 * battle shows. The fixture spawns the hero in its constructor and a monster on request, then
 * counts particle and number entities through the entity manager. Each test writes an option into
 * the engine's settings, raises hits through entities or events, runs frames, and compares tint,
 * entity counts or the camera's local position with a value taken beforehand. The world is shared
 * within one test, so the order of its rounds matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PlayerFixture.h"
#include "battle/drop/HurtNumbers.h"
#include "battle/drop/NumberEntity.h"
#include "battle/monster/MonsterComponents.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "battle/views/CameraShake.h"
#include "battle/views/ParticleEntity.h"
#include "core/PlayOptions.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Vec3;
using Game::GlobalEnum;
using Game::PlayOptions;
using Option = Game::PlayOptions::Option;

// The hero of role 2002 under the main camera, a monster of the shipped row 1003 beside it, and the
// options in the engine's own scratch settings store.
class OptionsWorld : public playertest::HeroWorld {
  protected:
    OptionsWorld() {
        Game::RegisterMonsterComponents(h.GetEngine().Registry());
        // The base world creates pools for the player and for particles only, so the two further
        // entity kinds used here need theirs before the first spawn.
        pools->CreatePool(GlobalEnum::PoolType::MosnterEntity, Game::PoolInitParam{0, 0, 0, false});
        pools->CreatePool(GlobalEnum::PoolType::NumberEntity, Game::PoolInitParam{0, 0, 0, false});
        hero = SpawnHero();
    }

    // The wrapper is a temporary: the value is kept in the engine's settings, not in the fixture.
    void SetOption(Option o, bool on) { PlayOptions(&h.GetEngine().GetSettings()).Set(o, on); }

    // Builds the model first, because the entity is created from the model's guid and art
    // resource. Returns null when the entity did not arrive, so callers must check the result.
    Game::MonsterEntity* SpawnMonster(Vec3 at) {
        const auto* row = tables->GetTableById<Game::MonsterTableTable>(1003);
        Game::MonsterModelInitProp prop(row, GlobalEnum::SpawnDir::Up, 101001);
        auto* m = models_->CreateModel<Game::MonsterModel>(&prop);
        m->InjectFields(injector);
        m->Init();
        Game::MonsterEntity* made = nullptr;
        entities->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
            m->Guid(), GlobalEnum::PoolType::MosnterEntity, m->ArtResTable->ResourceId,
            [&](Game::MonsterEntity* e) { made = e; });
        // The entity is handed over by callback, either during the call above or in a later frame.
        // Five frames are the limit, and the wait ends as soon as the pointer is set.
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        // The position goes through the rigid body, which takes only x and y, so the z of the
        // argument has no effect.
        if (made)
            made->GetMonsterView()->Rb()->SetPosition(at.XY());
        return made;
    }
    // Counts particle entities of every sort, so a test compares it with an earlier count, not
    // with a fixed number.
    size_t Splashes() { return entities->GetAllTypeEntity<Game::ParticleEntity>().size(); }
    size_t Numbers() { return entities->GetAllTypeEntity<Game::NumberEntity>().size(); }
    engine::Vec3 CameraLocal() const { return camera->GetTransform().localPosition; }

    Game::PlayerEntity* hero = nullptr;
};

TEST_F(OptionsWorld, HitsTintOnlyWhileFlashingIsNotReduced) {
    ASSERT_NE(hero, nullptr);
    Game::MonsterEntity* monster = SpawnMonster({4.f, 0.f, 0.f});
    ASSERT_NE(monster, nullptr);
    Game::PlayerView* heroView = hero->GetPlayerView();
    Game::MonsterView* monsterView = monster->GetMonsterView();
    ASSERT_NE(heroView->Animator(), nullptr);
    // Both rounds hit the same hero and monster. The reduced round expects white from the start,
    // so it relies on the first round having let its tint run out.
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "normal");
        SetOption(Option::ReduceFlashing, reduce);
        const size_t splashesBefore = Splashes();
        hero->HpDown(3);
        monster->HpDown(3, false);
        for (int i = 0; i < 3; ++i)
            h.RunFrames(1);
        // Comparing with the flag covers both rounds: the colour must differ from white when
        // reduce is false and equal it when reduce is true.
        EXPECT_EQ(heroView->Animator()->color == engine::Color::White(), reduce);
        EXPECT_EQ(monsterView->Material().GetInt("_blood"), reduce ? 0 : 1);
        // The hero's blood splash comes with the tint.
        EXPECT_EQ(Splashes() > splashesBefore, !reduce);
        // Ten timer steps of 0.1 s, well beyond the hero's hit colour time of 0.3 s, so the tint
        // must be gone in both rounds.
        Pass(1.0, 0.1);
        EXPECT_EQ(heroView->Animator()->color, engine::Color::White());
        EXPECT_EQ(monsterView->Material().GetInt("_blood"), 0);
    }
}

TEST_F(OptionsWorld, DamageNumbersAreSpawnedOnlyWhileTheyAreOn) {
    // The test never calls this object: the hurt events are its only input, so it has to stay
    // alive through both rounds.
    Game::HurtNumbers numbers(*entities);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        SetOption(Option::DamageNumbers, on);
        // Taken anew each round, so that numbers still present from the "on" round are not counted
        // in the "off" round.
        const size_t before = Numbers();
        Game::EventManager::MonsterHurtTexChangeEvent.BroadCastEvent(12, Vec3{1.f, 1.f, 0.f});
        Game::EventManager::MonsterHurtTexChangeEvent.BroadCastEvent(250, Vec3{2.f, 1.f, 0.f});
        for (int i = 0; i < 5; ++i)
            h.RunFrames(1);
        EXPECT_EQ(Numbers() - before, on ? 2u : 0u);
    }
}

TEST_F(OptionsWorld, AHurtShakesTheCameraBrieflyAndLeavesItExactlyOnTheHero) {
    ASSERT_NE(hero, nullptr);
    // The camera must already hang on the hero. Its local position then leaves out the hero's own
    // walking and shows the shake alone.
    ASSERT_EQ(camera->GetTransform().Parent(), &hero->GetPlayerView()->GetTransform());
    const Vec3 rest = CameraLocal();
    hero->HpDown(2);
    // The offset varies from frame to frame and could be near zero in a single sample, so the
    // largest offset on either axis over eight frames is kept.
    float largest = 0.f;
    for (int i = 0; i < 8; ++i) {
        h.RunFrames(1);
        largest = std::max({largest, std::abs(CameraLocal().x - rest.x), std::abs(CameraLocal().y - rest.y)});
    }
    EXPECT_GT(largest, 0.005f);
    // The small margin absorbs float rounding from subtracting the rest position. The amplitude is
    // the bound for each axis separately, not for the length of the offset.
    EXPECT_LE(largest, Game::CameraShake::kHeroHurt.amplitude + 1e-6f);
    // The hero walks on meanwhile: the camera still hangs on it, centred once the shake is over.
    hero->GetPlayerView()->Rb()->SetPosition({3.f, -2.f});
    // Half a second has to outlast the shake, because the next check is for exact equality, not
    // for nearness.
    h.RunSeconds(0.5);
    EXPECT_EQ(CameraLocal(), rest);
    EXPECT_EQ(camera->GetTransform().Parent(), &hero->GetPlayerView()->GetTransform());
}

TEST_F(OptionsWorld, WithShakeOffNoKickMovesTheCameraAndTurningItOffStopsOne) {
    ASSERT_NE(hero, nullptr);
    const Vec3 rest = CameraLocal();
    SetOption(Option::ScreenShake, false);
    // Two ways to start a shake are tried with the option off: a hit on the hero and a direct
    // kick.
    hero->HpDown(2);
    Game::CameraShake::ShakeMain(Game::CameraShake::kBlast);
    for (int i = 0; i < 20; ++i) {
        h.RunFrames(1);
        // Checked on each frame, since a shake that came and went would be missed by one look at
        // the end. The assertion stops at the first frame that moved.
        ASSERT_EQ(CameraLocal(), rest) << "frame " << i;
    }
    SetOption(Option::ScreenShake, true);
    Game::CameraShake::ShakeMain(Game::CameraShake::kBlast);
    h.RunFrames(3);
    EXPECT_NE(CameraLocal(), rest);
    // Switched off while the blast is still running: one frame must be enough to put the camera
    // back exactly.
    SetOption(Option::ScreenShake, false);
    h.RunFrames(1);
    EXPECT_EQ(CameraLocal(), rest);
}

}  // namespace
