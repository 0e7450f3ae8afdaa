/*
 * Checks how battle entities end, using the fixture's model, entity and pool managers with prefabs
 * written on the spot. Entities are created through a callback that may come some frames later, so
 * the spawn helpers run frames until it has come. The tests then cause an end, by zero hit points
 * or by finished particles, and look the entity up again by a guid saved beforehand. One test also
 * follows an effect that hangs under the hero.
 */
#include <gtest/gtest.h>

#include "../world/BattleFixture.h"
#include "battle/views/ParticleEntity.h"
#include "battle/views/ParticleView.h"
#include "battle/views/RigidbodyEntity.h"
#include "battle/views/RigidbodyView.h"
#include "battle/views/ViewComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

// Battle entities over the real managers: a solid body leaves with its model, an effect leaves when
// its particles are done, wherever it rides.
namespace {

using Game::GlobalEnum;

class BattleEntities : public battle_test::BattleFixture {
  protected:
    // The view types are registered and the prefab files written before any spawn, because the
    // prefabs name their components by type string. A pool is made here for each type the tests
    // spawn from.
    BattleEntities() {
        Game::RegisterViewComponents(headless_.GetEngine().Registry());
        WriteFile("prefabs/SolidView.json", R"({"name": "SolidView", "root": {"name": "Solid", "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.4}, {"type": "RigidbodyView"}]}})");
        WriteFile("prefabs/BurstView.json", R"({"name": "BurstView", "root": {"name": "Burst", "components": [
            {"type": "ParticleSystem", "duration": 0.3, "loop": false, "rateOverTime": 20,
             "startLifetime": 0.2}, {"type": "ParticleItemView"}]}})");
        pools_->CreatePool(GlobalEnum::PoolType::MosnterEntity, Limits(0, 5, 50));
        pools_->CreatePool(GlobalEnum::PoolType::PalyerEntity, Limits(0, 2, 2));
        pools_->CreatePool(GlobalEnum::PoolType::ParticalEntity, Limits(0, 5, 50));
    }

    // Returns the entity and hands its model out through the parameter. The entity is created
    // under the model's guid, and that shared guid is what ties the two together. The result is
    // null if the view has not come within three frames, so callers assert on it.
    Game::RigidbodyEntity* SpawnSolid(battle_test::TestModel*& model) {
        // Static, so the address given to the prop stays valid after this helper has returned.
        static Game::BaseTable row;
        Game::ModelInitPropBase prop(&row);
        model = models_->CreateModel<battle_test::TestModel>(&prop);
        Game::RigidbodyEntity* made = nullptr;
        entities_->CreateEntity<Game::RigidbodyEntity, Game::RigidbodyView>(
            model->Guid(), GlobalEnum::PoolType::MosnterEntity, "SolidView",
            [&](Game::RigidbodyEntity* e) { made = e; });
        for (int i = 0; i < 3 && !made; ++i)
            headless_.RunFrames(1);
        return made;
    }
    // An effect has no model behind it, so it takes a fresh guid of its own.
    Game::ParticleEntity* SpawnBurst() {
        Game::ParticleEntity* made = nullptr;
        entities_->CreateEntity<Game::ParticleEntity, Game::ParticleItemView>(
            Game::ModelMgr::GetGuid(), GlobalEnum::PoolType::ParticalEntity, "BurstView",
            [&](Game::ParticleEntity* e) { made = e; });
        for (int i = 0; i < 3 && !made; ++i)
            headless_.RunFrames(1);
        return made;
    }
};

TEST_F(BattleEntities, ADeadModelTakesItsEntityAlongOnce) {
    battle_test::TestModel* model = nullptr;
    Game::RigidbodyEntity* e = SpawnSolid(model);
    ASSERT_NE(e, nullptr);
    const int guid = e->Guid();
    // Counted after the spawn, so the death must lower both by exactly one.
    const size_t models = models_->Count(), entities = entities_->Count();
    int deaths = 0;
    auto handle = model->OnModelDieEvent.Subscribe([&] { ++deaths; });
    model->SetHp(0);
    // A second fatal value on a model already at zero must not raise the die event again.
    model->SetHp(-5);
    headless_.RunFrames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(models_->GetModel<battle_test::TestModel>(guid), nullptr);
    EXPECT_EQ(entities_->GetEntity(guid), nullptr);
    EXPECT_EQ(models_->Count(), models - 1);
    EXPECT_EQ(entities_->Count(), entities - 1);
}

TEST_F(BattleEntities, ModelSpeedAndMassReachTheBody) {
    battle_test::TestModel* model = nullptr;
    Game::RigidbodyEntity* e = SpawnSolid(model);
    ASSERT_NE(e, nullptr);
    e->ChangeModel(0, 2.5f);
    EXPECT_FLOAT_EQ(e->GetRigidbodyView()->Speed(), model->Speed());
    EXPECT_FLOAT_EQ(e->GetRigidbodyView()->Mass(), model->Mass);
    // The position has to hold through physics steps, not just right after it is set.
    e->SetPosition({0.5f, 0.25f, 0.f});
    headless_.RunSeconds(0.1);
    EXPECT_NEAR(e->View()->Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(e->View()->Position().y, 0.25f, 1e-3f);
}

TEST_F(BattleEntities, AnEffectLeavesWhenItsParticlesAreDone) {
    Game::ParticleEntity* e = SpawnBurst();
    ASSERT_NE(e, nullptr);
    const int guid = e->Guid();
    // Emission lasts 0.3 s and a particle lives 0.2 s, so the effect is busy until about 0.5 s:
    // present at 0.1 s, gone by 2.1 s.
    headless_.RunSeconds(0.1);
    EXPECT_NE(entities_->GetEntity(guid), nullptr);
    headless_.RunSeconds(2.0);
    EXPECT_EQ(entities_->GetEntity(guid), nullptr);
}

TEST_F(BattleEntities, AnEffectOnTheHeroRidesUnderItsRootAndStillLeaves) {
    auto* hero = SpawnHero({1.f, 1.f, 0.f});
    ASSERT_NE(hero, nullptr);
    engine::SceneObject::Create("Root", &hero->View()->GetObject()).GetTransform().localPosition = {0.f, 0.5f,
                                                                                                    0.f};
    Game::ParticleEntity* e = SpawnBurst();
    ASSERT_NE(e, nullptr);
    const int guid = e->Guid();
    e->ItemView()->SetPosition({0.f, 0.f, 0.f});
    e->AttachToEntity(hero);
    engine::Transform* root = hero->View()->GetTransform().Find("Root");
    EXPECT_EQ(e->ItemView()->GetTransform().Parent(), root);
    // Measured after attaching, so the test holds whatever offset attaching leaves; from here on
    // that offset must not change.
    const engine::Vec3 offset = e->ItemView()->Position() - root->Position();
    hero->View()->SetPosition({4.f, -2.f, 0.f});
    const engine::Vec3 after = e->ItemView()->Position() - root->Position();
    EXPECT_NEAR(after.x, offset.x, 1e-3f);
    EXPECT_NEAR(after.y, offset.y, 1e-3f);
    // Root has no x offset of its own, so with the hero at x = 4 it also stands at 4.
    EXPECT_NEAR(e->ItemView()->Position().x, 4.f + offset.x, 1e-3f);
    headless_.RunSeconds(2.0);
    EXPECT_EQ(entities_->GetEntity(guid), nullptr);
}

}  // namespace
