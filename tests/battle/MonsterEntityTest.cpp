/*
 * Follows monsters from spawning to removal with real tables, prefabs and physics. A test spawns a
 * monster, then acts on its model, calls the touch and leave handlers directly or broadcasts a
 * freeze, and lets Run advance the engine and the battle timer together. Results are read from the
 * monster's view and body, from the entity list and from events. Hits on the hero come back
 * through the hero model's change event, which the fixture turns into the `hits` list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayerFixture.h"
#include "battle/monster/MonsterComponents.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterEntityDistanceComparer.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "battle/monster/SpecialMonsterEntity.h"
#include "battle/views/ScreenRange.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec3;
using Game::GlobalEnum;

// The hero of the shipped role 2002 at the origin, and monsters of the shipped rows spawned from their
// prefabs the way the stage spawns them: model injected and initialised, entity from the pool, placed,
// then given the hero as target.
class MonsterWorld : public playertest::HeroWorld {
  protected:
    MonsterWorld() {
        Game::RegisterMonsterComponents(h.GetEngine().Registry());
        // The pool has to exist before the first Spawn, which names it when creating the entity.
        pools->CreatePool(GlobalEnum::PoolType::MosnterEntity, Game::PoolInitParam{0, 0, 0, false});
        hero = SpawnHero();
        // Each fall in hp is stored with its game time. Other changes, healing included, only move
        // `lastHp`, so they never count as hits.
        hpHandle = heroModel->OnModelChangeEvent.Subscribe([this] {
            if (heroModel->Hp() < lastHp)
                hits.push_back(timer->Time());
            lastHp = heroModel->Hp();
        });
        // Without this start value `lastHp` would be 0, and the first hit would go unrecorded
        // because the remaining hp is not below 0.
        lastHp = heroModel->Hp();
    }

    // Returns null if no entity arrives within five frames. `life` and `group` take effect only
    // with `special`, which selects the other property constructor; for a formation member E must
    // also be SpecialMonsterEntity, as the flag does not choose the class.
    template <class E = Game::MonsterEntity>
    E* Spawn(int id, Vec3 at, bool special = false, float life = 25.f, int group = 512) {
        const auto* row = tables->GetTableById<Game::MonsterTableTable>(id);
        Game::MonsterModelInitProp prop =
            special ? Game::MonsterModelInitProp(row, group, 0, life)
                    : Game::MonsterModelInitProp(row, GlobalEnum::SpawnDir::Up, 101001);
        auto* m = models_->CreateModel<Game::MonsterModel>(&prop);
        m->InjectFields(injector);
        m->Init();
        E* made = nullptr;
        entities->CreateEntity<E, Game::MonsterView>(m->Guid(), GlobalEnum::PoolType::MosnterEntity,
                                                     m->ArtResTable->ResourceId, [&](E* e) { made = e; });
        // The entity is handed over by callback, either during the call above or while frames run,
        // so frames are run until it is there.
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        if (!made)
            return nullptr;
        made->GetMonsterView()->Rb()->SetPosition(at.XY());
        m->SetTarget(heroModel);
        return made;
    }

    // Frames and timer together, as a world runs them.
    void Run(double seconds) {
        // Rounds to whole frames of 1/60 s: 0.1 s gives 6 frames and 2.05 s gives 123.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.RunFrames(1);
            // Cool-downs follow this timer, which the engine's frames alone do not advance here.
            timer->Update();
        }
    }

    Game::PlayerEntity* hero = nullptr;
    std::vector<double> hits;
    int lastHp = 0;
    // Kept as a member because the callback captures `this` and is needed for the fixture's whole
    // life.
    Game::EventHandle hpHandle;
};

TEST_F(MonsterWorld, ASpawnedMonsterIsSetUpAndChasesTheHero) {
    ASSERT_NE(hero, nullptr);
    struct Case {
        Vec3 at;
        bool mirrored;  // faces left
    };
    for (Case c :
         {Case{{6.f, 0.f, 0.f}, true}, Case{{-6.f, 2.f, 0.f}, false}, Case{{3.f, -4.f, 0.f}, true}}) {
        auto* m = Spawn(1001, c.at);
        ASSERT_NE(m, nullptr);
        auto* v = m->GetMonsterView();
        EXPECT_EQ(v->Layer(), GlobalEnum::Layer::Monster);
        EXPECT_TRUE(v->CheckTargetLayer(hero->View()));
        EXPECT_EQ(v->Hp, m->GetMonsterModel()->Hp());
        EXPECT_TRUE(m->DelayDispose());
        Run(0.1);
        const engine::Vec2 vel = v->Rb()->Velocity();
        const engine::Vec2 toHero = (hero->View()->Position() - v->Position()).XY().Normalized();
        EXPECT_NEAR(vel.Length(), v->Speed(), 1e-3f);
        // The dot product of two unit vectors is the cosine of the angle between them; above 0.99
        // means within about 8 degrees of the hero.
        EXPECT_GT(vel.Normalized().x * toHero.x + vel.Normalized().y * toHero.y, 0.99f);
        EXPECT_EQ(v->MirrorX(), c.mirrored);
        // Facing left is done by flipping the skeleton's x scale, so it must agree with the mirror
        // flag.
        EXPECT_EQ(v->SpineAnimation()->GetSkeleton()->scaleX, c.mirrored ? -1.f : 1.f);
    }
}

TEST_F(MonsterWorld, ContactHitsAtOnceThenOnTheCoolDownAndStopsOnLeaving) {
    // Monster 1001: CD 1 s.
    auto* m = Spawn(1001, {0.6f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    // At 0.6 from the hero the bodies meet almost at once, well before the first 1 s cool-down
    // could end.
    Run(0.3);
    ASSERT_EQ(hits.size(), 1u) << "the first hit lands on touching";
    // Two more cool-downs fit into 2.05 s, giving hits at about t, t + 1 and t + 2.
    Run(2.05);
    EXPECT_EQ(hits.size(), 3u);
    // Leaving the outer screen ring (or any other body) is not leaving the hero.
    auto& ringObj = engine::SceneObject::Create("Top");
    auto& ring = ringObj.AddComponent<Game::ScreenRangeItemView>();
    m->OnStartLeaveView(&ring);
    // One more cool-down passes, so the count goes from 3 to 4 if the contact is still alive.
    Run(1.0);
    EXPECT_EQ(hits.size(), 4u);
    // Leaving the hero stops the hits at once.
    m->OnStartLeaveView(hero->View());
    const size_t before = hits.size();
    // Long enough for two further hits if the cool-down were still running.
    Run(2.5);
    EXPECT_EQ(hits.size(), before);
}

TEST_F(MonsterWorld, AMonsterRemovedWhileTouchingHitsNoMore) {
    // Both ways of removal must end the repeating hit: immediate and delayed.
    for (bool atOnce : {true, false}) {
        auto* m = Spawn(1001, {0.6f, 0.f, 0.f});
        ASSERT_NE(m, nullptr);
        Run(0.3);
        ASSERT_FALSE(hits.empty());
        const size_t before = hits.size();
        entities->RemoveEntity(m->Guid(), atOnce);
        // Three cool-downs long, so a timer left behind would show up as new hits.
        Run(3.0);
        EXPECT_EQ(hits.size(), before) << (atOnce ? "at once" : "delayed");
    }
}

TEST_F(MonsterWorld, PausingTheBattleNeitherHitsAgainNorChangesTheBody) {
    auto* m = Spawn(1001, {0.6f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    Run(0.3);
    ASSERT_EQ(hits.size(), 1u);
    auto* rb = m->GetMonsterView()->Rb();
    const auto type = rb->BodyType();
    // Unpaused time adds up to 0.3 + 3 x 0.1 = 0.6 s, below the 1 s cool-down, while the pauses
    // add 1.5 s. A second hit would therefore mean that paused time was counted or that resuming
    // was taken for a new touch.
    for (int round = 0; round < 3; ++round) {
        // Timer, monster and hero are paused separately, and each is resumed below.
        timer->Pause(true);
        m->Pause(true);
        hero->Pause(true);
        Run(0.5);
        EXPECT_EQ(rb->BodyType(), type);
        timer->Pause(false);
        m->Pause(false);
        hero->Pause(false);
        Run(0.1);
    }
    EXPECT_EQ(hits.size(), 1u) << "resuming is not touching again";
    EXPECT_EQ(rb->BodyType(), type);
}

TEST_F(MonsterWorld, AHitSlowsOnceAndGivesBackTheExactSpeed) {
    auto* m = Spawn(1003, {6.f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    auto* model = m->GetMonsterModel();
    // Something else has changed the speed since creation: the slow-down gives back this one.
    model->SetSpeed(model->Speed() * 1.5f);
    const float before = model->Speed();
    int numbers = 0;
    auto numbersHandle =
        Game::EventManager::MonsterHurtTexChangeEvent.Subscribe([&](int, Vec3) { ++numbers; });
    // The hits come two frames apart, inside the running slow-down. The speed must stay at one
    // factor of kAtkShutDown; multiplying again would give its square and then its cube.
    for (int i = 0; i < 3; ++i) {
        model->SetHp(model->Hp() - 1);
        Run(1.0 / 30.0);
        EXPECT_FLOAT_EQ(model->Speed(), before * Game::MonsterEntity::kAtkShutDown);
    }
    EXPECT_EQ(numbers, 3);
    EXPECT_TRUE(m->Attacking());
    Run(0.2);
    EXPECT_FALSE(m->Attacking());
    // Exact equality: the stored speed has to come back, not one recomputed by dividing, which
    // could be off by rounding.
    EXPECT_EQ(model->Speed(), before);
    EXPECT_EQ(m->GetMonsterView()->Speed(), before);
}

TEST_F(MonsterWorld, DeathDuringASlowDownCancelsItAndCountsOnce) {
    auto* m = Spawn(1003, {6.f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    auto* model = m->GetMonsterModel();
    auto* view = m->GetMonsterView();
    // Copied now because the lookups below go on after the entity has left the manager.
    const int guid = m->Guid();
    std::vector<int> drops;
    auto dropHandle = Game::MonsterEntity::DropEvent.Subscribe([&](int id, Vec3) { drops.push_back(id); });
    const int kills = heroModel->KillMonsterCount();
    // This hit starts the slow-down; the next line kills the monster while it is running, and the
    // repeated zero must not count a second kill.
    model->SetHp(model->Hp() - 1);
    model->SetHp(0);
    model->SetHp(0);
    EXPECT_EQ(heroModel->KillMonsterCount(), kills + 1);
    // The entity goes at once, while its view stays for the dissolve with the collider off so that
    // it touches nothing more.
    EXPECT_EQ(entities->GetEntity(guid), nullptr);
    EXPECT_FALSE(view->Collider2d()->Enabled());
    EXPECT_LT(view->Speed(), 0.f) << "the body drifts back";
    // The drop is rolled, so none is a valid result; two would mean the death was handled twice.
    EXPECT_LE(drops.size(), 1u);
    Run(0.3);  // past the slow-down's end: it must not touch the dead one
    EXPECT_LT(view->Speed(), 0.f);
    Run(0.5);  // the dissolve has ended: the view is back in its pool
    EXPECT_TRUE(view->Disposed());
    EXPECT_EQ(heroModel->KillMonsterCount(), kills + 1);
}

// Freeze and pause are two independent holds, and the view runs again when both are released. In
// the first case resuming at step 3 leaves the freeze in force, so the view stays paused until the
// thaw at step 4.
TEST_F(MonsterWorld, FreezeAndPauseInEveryOrder) {
    struct Step {
        char what;    // F freeze, T thaw, P pause, R resume
        bool paused;  // the view afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a panel opens and closes on a frozen monster",
         {{'F', true}, {'P', true}, {'R', true}, {'T', false}}},
        {"the freeze ends while paused", {{'P', true}, {'F', true}, {'T', true}, {'R', false}}},
        {"frozen then paused, thawed, resumed", {{'F', true}, {'P', true}, {'T', true}, {'R', false}}},
        {"paused then frozen, resumed, thawed", {{'P', true}, {'F', true}, {'R', true}, {'T', false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* m = Spawn(1001, {5.f, 0.f, 0.f});
        ASSERT_NE(m, nullptr);
        Run(0.1);
        for (const Step& s : c.steps) {
            switch (s.what) {
                case 'F':
                    // The freeze is broadcast to whoever listens, whereas a pause is a call on
                    // this one monster.
                    Game::EventManager::GameFreezeEvent.BroadCastEvent(true);
                    break;
                case 'T':
                    Game::EventManager::GameFreezeEvent.BroadCastEvent(false);
                    break;
                case 'P':
                    m->Pause(true);
                    break;
                case 'R':
                    m->Pause(false);
                    break;
            }
            Run(0.1);
            EXPECT_EQ(m->GetMonsterView()->Paused(), s.paused) << s.what;
            if (s.paused) {
                // The flag alone is not enough: a held body must also have stopped.
                EXPECT_EQ(m->GetMonsterView()->Rb()->Velocity(), engine::Vec2{}) << s.what;
            }
        }
        Run(0.1);
        EXPECT_GT(m->GetMonsterView()->Rb()->Velocity().Length(), 0.1f) << "chasing again";
        // Removed at once so that the next case starts without this monster.
        entities->RemoveEntity(m->Guid(), true);
    }
}

TEST_F(MonsterWorld, AFrozenMonsterKeepsItsTintAfterAHitFlash) {
    auto* m = Spawn(1003, {5.f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    auto* v = m->GetMonsterView();
    Game::EventManager::GameFreezeEvent.BroadCastEvent(true);
    EXPECT_EQ(v->Material().GetColor("_bloodColor"), v->freezeColor);
    m->GetMonsterModel()->SetHp(m->GetMonsterModel()->Hp() - 1);
    // Lets the hit flash run out. Its end must not switch off `_blood`, because the freeze tint
    // uses the same material values.
    Run(0.6);
    EXPECT_EQ(v->Material().GetInt("_blood"), 1);
    EXPECT_EQ(v->Material().GetColor("_bloodColor"), v->freezeColor);
    Game::EventManager::GameFreezeEvent.BroadCastEvent(false);
    // After the thaw nothing needs the tint any longer, so the flag must drop to 0.
    Run(0.3);
    EXPECT_EQ(v->Material().GetInt("_blood"), 0);
}

TEST_F(MonsterWorld, FormationMembersLiveTheirTimeAndMoveByTheirShape) {
    struct Case {
        int group;  // 501 heart, 512 diagonal, 513 top and down
        int monster;
        Vec3 at;
    };
    // Group 513 appears twice because its direction depends on the side: from y = 3 it goes
    // straight down, from y = -3 straight up. Groups 501 and 512 head for the hero.
    for (Case c : {Case{501, 1001, {4.f, 3.f, 0.f}}, Case{512, 1021, {4.f, 3.f, 0.f}},
                   Case{513, 1003, {4.f, 3.f, 0.f}}, Case{513, 1003, {4.f, -3.f, 0.f}}}) {
        SCOPED_TRACE(c.group);
        std::vector<int> drops;
        int numbers = 0;
        auto dropHandle =
            Game::MonsterEntity::DropEvent.Subscribe([&](int id, Vec3) { drops.push_back(id); });
        auto numberHandle =
            Game::EventManager::MonsterHurtTexChangeEvent.Subscribe([&](int, Vec3) { ++numbers; });
        auto* m = Spawn<Game::SpecialMonsterEntity>(c.monster, c.at, true, 2.f, c.group);
        ASSERT_NE(m, nullptr);
        auto* v = m->GetMonsterView();
        EXPECT_EQ(v->Layer(), GlobalEnum::Layer::SpecialMonster);
        EXPECT_FALSE(v->CheckTargetLayer(nullptr));
        EXPECT_EQ(
            std::count(v->TargetLayers().begin(), v->TargetLayers().end(), GlobalEnum::Layer::CameraOutRange),
            0);
        Run(0.1);
        const engine::Vec2 dir = v->Rb()->Velocity().Normalized();
        // The hero stands at the origin, so the negated spawn point is the direction towards him.
        const engine::Vec2 toHero = (-c.at).XY().Normalized();
        if (c.group == 513) {
            EXPECT_EQ(dir, (engine::Vec2{0.f, c.at.y > 0 ? -1.f : 1.f}));
        } else {
            EXPECT_GT(dir.x * toHero.x + dir.y * toHero.y, 0.99f);
        }
        const int kills = heroModel->KillMonsterCount();
        const int guid = m->Guid();
        // The life is 2 s: after 0.1 + 1.5 = 1.6 s the monster must still exist, and after 0.6 s
        // more, at 2.2 s, it must be gone.
        Run(1.5);
        EXPECT_NE(entities->GetEntity(guid), nullptr);
        Run(0.6);
        EXPECT_EQ(entities->GetEntity(guid), nullptr) << "its time is up";
        // Running out of time adds to the kill count, but leaves no drop and shows no damage
        // number.
        EXPECT_EQ(heroModel->KillMonsterCount(), kills + 1);
        EXPECT_TRUE(drops.empty());
        EXPECT_EQ(numbers, 0);
    }
}

TEST_F(MonsterWorld, AMonsterLeftBehindJumpsToTheOtherSideOfTheHero) {
    for (Vec3 at : {Vec3{12.f, 1.f, 0.f}, Vec3{-11.f, -6.f, 0.f}, Vec3{0.f, 7.f, 0.f}}) {
        auto* m = Spawn(1001, at);
        ASSERT_NE(m, nullptr);
        auto* v = m->GetMonsterView();
        Run(1.0 / 60.0);
        const Vec3 from = v->Position();
        const float d = (from - hero->View()->Position()).XY().Length();
        auto& ringObj = engine::SceneObject::Create("Right");
        auto& ring = ringObj.AddComponent<Game::ScreenRangeItemView>();
        // Hands the ring to the touch handler directly, so no real collision with the screen edge
        // is needed.
        m->OnStartTouchView(&ring);
        const Vec3 to = v->Position();
        const float after = (to - hero->View()->Position()).XY().Length();
        // The new distance may be up to 1 shorter than the old one but not longer. From about 12
        // away the monster lands between 11 and 12 away on the far side; the negative dot product
        // below proves the side, with the hero at the origin.
        EXPECT_LE(after, d + 1e-3f);
        EXPECT_GE(after, d - 1.01f);
        // Roughly the mirror point: on the other side of the hero.
        EXPECT_LT(from.x * to.x + from.y * to.y, 0.f);
        // The body leaves the simulation for the jump and must be back in it within 0.25 s.
        EXPECT_FALSE(v->Rb()->Simulated());
        Run(0.25);
        EXPECT_TRUE(v->Rb()->Simulated());
        EXPECT_TRUE(hits.empty()) << "touching the ring is no hit";
    }
}

TEST_F(MonsterWorld, EveryShippedMonsterRowHasAWorkingPrefab) {
    for (const auto* row : tables->GetTables<Game::MonsterTableTable>()) {
        SCOPED_TRACE(row->Id);
        auto* m = Spawn(row->Id, {8.f, 0.f, 0.f});
        ASSERT_NE(m, nullptr);
        auto* v = m->GetMonsterView();
        EXPECT_NE(v->SpineAnimation(), nullptr);
        EXPECT_NE(v->GetDissolveComp(), nullptr);
        EXPECT_FLOAT_EQ(v->Mass(), row->Mass);
        // The two flags are opposites: a row with super armour gives a monster that cannot be
        // repelled.
        EXPECT_EQ(v->RepelType, !row->SuperArmorType);
        entities->RemoveEntity(m->Guid(), true);
    }
    // Checked after the loop, so one search of the log covers the prefabs of all rows.
    EXPECT_FALSE(h.log.Contains("no skeleton animation"));
}

TEST_F(MonsterWorld, NearestFirstWithMissingMonstersBeforeAll) {
    auto* a = Spawn(1001, {3.f, 0.f, 0.f});
    auto* b = Spawn(1001, {5.f, 0.f, 0.f});
    ASSERT_TRUE(a && b);
    // Set against the real positions, where `a` is nearer, to show that the comparer reads this
    // field and does not measure.
    a->distanceFromPlayer = 2.f;
    b->distanceFromPlayer = 1.f;
    using C = Game::MonsterEntityDistanceComparer;
    const Game::MonsterEntity* none = nullptr;
    EXPECT_GT(C::Compare(a, b), 0);
    EXPECT_LT(C::Compare(b, a), 0);
    EXPECT_EQ(C::Compare(a, a), 0);
    EXPECT_LT(C::Compare(none, a), 0);
    EXPECT_GT(C::Compare(a, none), 0);
    EXPECT_EQ(C::Compare(none, none), 0);
    // An entity that is no monster has no distance to compare, so the pair counts as equal.
    const Game::EntityBase* notMonster = hero;
    EXPECT_EQ(C::Compare(notMonster, static_cast<const Game::EntityBase*>(a)), 0);
    std::vector<Game::MonsterEntity*> list{a, nullptr, b};
    // As a sort predicate the comparer puts null first, then `b` at 1, then `a` at 2.
    std::stable_sort(list.begin(), list.end(), C{});
    EXPECT_EQ(list, (std::vector<Game::MonsterEntity*>{nullptr, b, a}));
}

}  // namespace
