/*
 * Starts battles on stage 101 with a chosen hero and start skills, then checks the weapons that
 * come of it: which skills the hero holds, where their views hang, what they hit and what damage
 * they deal. Enter() leads to the running battle; after it the hero's model lists the skills and
 * Weapons() finds their views through the entity manager. One parameterised test repeats the same
 * check for sixteen weapon ids. The last test stays in the play state, to see bad start skills
 * refused.
 */
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/AppBattle.h"
#include "battle/map/DecorationEntity.h"
#include "battle/map/DecorationItemView.h"
#include "battle/map/DecorationView.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "skills/ActiveSkillModel.h"
#include "skills/SkillEntity.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillViewBase.h"
#include "world/EntityMgr.h"

namespace {

// The real game up to a running battle of stage 101.
class WeaponBattle : public GameFixture {
  protected:
    Game::EntityMgr* Entities() { return World()->Context().TryGet<Game::EntityMgr>(); }

    // Each pair is a skill id and its level. With no pairs the hero keeps its own weapon; with
    // pairs they take its place.
    void Enter(int hero, const std::vector<std::pair<int, int>>& skills = {}) {
        EnterBattle(101, hero, skills);
        h.RunFrames(10);
    }
    // The weapon views riding on the hero.
    std::vector<Game::SkillExcuteCDView*> Weapons() {
        // The hero knows its skills only by guid. A guid without an entity, or an entity whose
        // view is of another kind, is left out, so the result can be shorter than the hero's list
        // of skills.
        std::vector<Game::SkillExcuteCDView*> out;
        for (int guid : Stage()->CurPlayerEntity()->SkillEntities())
            if (Game::EntityBase* e = Entities()->GetEntity(guid))
                if (auto* v = dynamic_cast<Game::SkillExcuteCDView*>(e->View()))
                    out.push_back(v);
        return out;
    }
};

TEST_F(WeaponBattle, AHeroStartsWithItsOwnWeaponFiringFromItsSide) {
    Enter(2002);  // the wand's hero
    Game::PlayerModel* hero = Stage()->CurPlayerModel();
    ASSERT_EQ(hero->ActiveSkills().size(), 1u);
    EXPECT_EQ(hero->ActiveSkills().front()->SkillId(), 30002);
    std::vector<Game::SkillExcuteCDView*> weapons = Weapons();
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_GE(weapons.front()->VolleyCount(), 1) << "a weapon fires as soon as it is attached";
    // It rides under the hero's view.
    const engine::Transform* heroTrans = &Stage()->CurPlayerEntity()->View()->GetTransform();
    bool under = false;
    // The weapon may hang at any depth below the hero, so the whole chain of parents is walked
    // until the hero's transform or the root is reached.
    for (const engine::Transform* t = weapons.front()->GetTransform().Parent(); t && !under; t = t->Parent())
        under = t == heroTrans;
    EXPECT_TRUE(under);
}

TEST_F(WeaponBattle, StartSkillsReplaceTheOwnWeaponAtTheirLevels) {
    Enter(2002, {{30005, 3}, {40005, 2}});
    Game::PlayerModel* hero = Stage()->CurPlayerModel();
    EXPECT_FALSE(hero->ContainSkill(30002));
    ASSERT_TRUE(hero->ContainSkill(30005));
    EXPECT_EQ(hero->GetSkillModel(30005)->LV(), 3);
    ASSERT_TRUE(hero->ContainSkill(40005));
    EXPECT_EQ(hero->GetSkillModel(40005)->LV(), 2);
    // Two skills but one weapon: only one of the pair has a SkillExcuteCDView riding on the hero.
    EXPECT_EQ(Weapons().size(), 1u);
}

TEST_F(WeaponBattle, AHitOnABreakableDecorationItemRaisesItsDropAndAPlainOneNothing) {
    Enter(2002);
    Game::PlayerModel* hero = Stage()->CurPlayerModel();
    auto* weapon =
        dynamic_cast<Game::ActiveSkillEntity*>(Entities()->GetEntity(hero->ActiveSkills().front()->Guid()));
    ASSERT_NE(weapon, nullptr);
    Game::DecorationItemView* breakable = nullptr;
    Game::DecorationItemView* plain = nullptr;
    Game::DecorationView* block = nullptr;
    for (auto* d : Entities()->GetAllTypeEntity<Game::DecorationEntity>())
        if (Game::DecorationView* v = d->GetDecorationView(); v && d->Shown())
            for (Game::DecorationItemView* item : v->ItemViews()) {
                // The first active item with a drop and the first one without are taken, from
                // decorations that are shown. The block is kept as well, because the drop event
                // names the view an item belongs to.
                if (item->DropType() && !breakable && item->Active()) {
                    breakable = item;
                    block = v;
                } else if (!item->DropType() && !plain) {
                    plain = item;
                }
            }
    ASSERT_NE(breakable, nullptr) << "no breakable decoration near the start";
    std::vector<std::string> drops;
    auto handle = Game::DecorationEntity::DropEvent.Subscribe(
        [&](int, engine::Vec3, Game::DecorationView* from, const std::string& name) {
            // The battle goes on during the frames below and may break other decorations, so only
            // drops from the chosen block are counted.
            if (from == block)
                drops.push_back(name);
        });
    // A plain item is optional. Without one the check below still shows that the block drops
    // nothing before it is hit.
    if (plain)
        weapon->OnStartTouchView(nullptr, plain);
    h.RunFrames(60);
    EXPECT_TRUE(drops.empty());
    // The hit is handed straight to the weapon's handler, so the result does not depend on the
    // weapon's aim or on a collision. One hit must give one drop, named after the item's object,
    // and switch the item off.
    weapon->OnStartTouchView(nullptr, breakable);
    h.RunFrames(60);
    EXPECT_EQ(drops, (std::vector<std::string>{breakable->GetObject().Name()}));
    EXPECT_FALSE(breakable->Active());
}

// Every weapon with a class (the doves have rows only), alone at its top level, rides on the hero, fires,
// and soon hurts the waves that come to the hero, who stands still.
class EveryWeapon : public WeaponBattle, public ::testing::WithParamInterface<int> {};

TEST_P(EveryWeapon, StartsAtItsTopLevelAndHurtsWhatComesNear) {
    const int id = GetParam();
    // The capture starts before Enter(), so errors raised while the battle starts and the weapon
    // is created are caught too.
    engine::LogCapture log;
    Enter(2002, {{id, 5}});
    // A fatal failure inside a helper only leaves that helper. The test has to ask for it and stop
    // here, or it would go on to use a hero that may not exist.
    ASSERT_FALSE(HasFatalFailure());
    Game::PlayerModel* hero = Stage()->CurPlayerModel();
    ASSERT_TRUE(hero->ContainSkill(id));
    EXPECT_EQ(hero->GetSkillModel(id)->LV(), 5);
    EXPECT_EQ(hero->ActiveSkills().size(), 1u) << "the hero's own wand is replaced";
    Game::EntityBase* weapon = Entities()->GetEntity(hero->GetSkillModel(id)->Guid());
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(dynamic_cast<Game::SkillViewBase*>(weapon->View()), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "an error while the weapon came";
    // The loop ends at the first damage, so a weapon that hits early costs few frames. The two
    // weapons expected to deal none run through all 1500 frames, which makes their zero hold for
    // the full 25 s.
    long long damage = 0;
    // 25 s: the blast's second volley comes at 20 s, in case nothing was on screen for its first.
    for (int i = 0; i < 25 * 60 && damage == 0; ++i) {
        h.RunFrames(1);
        const auto& dealt = hero->SkillDamage();
        // A skill has no entry until it has dealt damage, and at() throws on a missing key, so a
        // missing entry is read as 0.
        damage = dealt.count(id) ? dealt.at(id) : 0;
    }
    // The laurel and the lancet only protect and hold; everything else deals damage.
    if (id == 30017 || id == 30018)
        EXPECT_EQ(damage, 0);
    else
        EXPECT_GT(damage, 0) << "weapon " << id << " dealt nothing in 25 s of battle";
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWeapon,
                         ::testing::Values(30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009,
                                           30010, 30011, 30012, 30013, 30016, 30017, 30018),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The bare id is a valid test name and shows at once which weapon
                             // failed.
                             return std::to_string(info.param);
                         });

TEST_F(WeaponBattle, AStartSkillOfNoRowOrNoClassIsRefusedBeforeTheBattle) {
    h.RunFrames(10);
    PressStart();
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    for (int i = 0; i < 600 && !Stage(); ++i)
        h.RunFrames(1);
    ASSERT_NE(Stage(), nullptr);
    EXPECT_EQ(Game::App::StartBattle(*World(), 101, 2002, {{39999, 1}}), "no skill 39999");
    // The doves have rows but no class.
    EXPECT_EQ(Game::App::StartBattle(*World(), 101, 2002, {{30014, 1}}),
              "skill 30014 has no class 'Skill30014'");
    // Both refusals must come before anything is created: no hero exists afterwards, so no battle
    // was left half started.
    EXPECT_EQ(Stage()->CurPlayerModel(), nullptr);
}

}  // namespace
