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
#include "engine/scene/Transform.h"
#include "skills/ActiveSkillModel.h"
#include "skills/SkillEntity.h"
#include "skills/SkillExcuteCDView.h"
#include "world/EntityMgr.h"

namespace {

// The real game up to a running battle of stage 101.
class WeaponBattle : public GameFixture {
  protected:
    Game::EntityMgr* Entities() { return World()->Context().TryGet<Game::EntityMgr>(); }

    void Enter(int hero, const std::vector<std::pair<int, int>>& skills = {}) {
        EnterBattle(101, hero, skills);
        h.RunFrames(10);
    }
    // The weapon views riding on the hero.
    std::vector<Game::SkillExcuteCDView*> Weapons() {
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
            if (from == block)
                drops.push_back(name);
        });
    if (plain)
        weapon->OnStartTouchView(nullptr, plain);
    h.RunFrames(60);
    EXPECT_TRUE(drops.empty());
    weapon->OnStartTouchView(nullptr, breakable);
    h.RunFrames(60);
    EXPECT_EQ(drops, (std::vector<std::string>{breakable->GetObject().Name()}));
    EXPECT_FALSE(breakable->Active());
}

}  // namespace
