#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "PlayerFixture.h"
#include "battle/monster/MonsterComponents.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "core/Random.h"
#include "core/Tools.h"
#include "skills/ActiveSkillModel.h"
#include "skills/SkillEntity.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillRegistry.h"
#include "tables/rows/StageRows.h"

namespace skilltest {

// The hero on the field with the shipped tables and prefabs, monsters placed by hand (no waves), and
// skills granted through the hero's roster. Frames run the views; Step also ticks the timer.
class SkillWorld : public playertest::HeroWorld {
  protected:
    SkillWorld() {
        Game::RegisterSkills();
        Game::RegisterSkillComponents(h.GetEngine().Registry());
        Game::RegisterMonsterComponents(h.GetEngine().Registry());
        pools->CreatePool(Game::GlobalEnum::PoolType::SkillEntity, Game::PoolInitParam{0, 0, 0, false});
        pools->CreatePool(Game::GlobalEnum::PoolType::MosnterEntity, Game::PoolInitParam{0, 0, 0, false});
        Game::Random::Seed(1234);
    }

    // The hero, installed for injection the way the stage installs it.
    Game::PlayerEntity* Hero(int roleId = 2002) {
        Game::PlayerEntity* e = SpawnHero(roleId);
        if (e) {
            ctx.Install(heroModel);
            ctx.ApplyInstall();
        }
        return e;
    }

    // Grants the skill `level` times over and waits for its weapon to arrive. The timer is caught up
    // with those frames, or its next tick would jump.
    Game::ActiveSkillModel* Grant(int skillId, int level = 1) {
        for (int i = 0; i < level; ++i)
            heroModel->AddSkill(skillId);
        for (int i = 0; i < 5; ++i)
            h.RunFrames(1);
        timer->Update();
        return dynamic_cast<Game::ActiveSkillModel*>(heroModel->GetSkillModel(skillId));
    }
    // The granted weapon's view; null when the grant or the view did not come.
    template <class TView>
    TView* Fire(int skillId, int level = 1) {
        return Grant(skillId, level) ? WeaponView<TView>(skillId) : nullptr;
    }
    // The weapon's view once its entity arrived.
    template <class TView>
    TView* WeaponView(int skillId) {
        auto* m = heroModel->GetSkillModel(skillId);
        Game::EntityBase* e = m ? entities->GetEntity(m->Guid()) : nullptr;
        return e ? dynamic_cast<TView*>(e->View()) : nullptr;
    }

    // A monster of that row standing at `pos`, not moving (no target).
    Game::MonsterEntity* PlaceMonster(int monsterId, engine::Vec3 pos) {
        const auto* row = tables->GetTableById<Game::MonsterTableTable>(monsterId);
        if (!row)
            return nullptr;
        Game::MonsterModelInitProp prop(row);
        auto* model = models_->CreateModel<Game::MonsterModel>(&prop);
        model->InjectFields(injector);
        model->Init();
        Game::MonsterEntity* made = nullptr;
        entities->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
            model->Guid(), Game::GlobalEnum::PoolType::MosnterEntity, model->ArtResTable->ResourceId,
            [&made](Game::MonsterEntity* e) { made = e; });
        for (int i = 0; i < 5 && !made; ++i)
            h.RunFrames(1);
        if (made)
            made->SetPosition(pos);
        h.RunFrames(1);
        return made;
    }

    // Frames and timer together, `seconds` of game time.
    void Step(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.RunFrames(1);
            timer->Update();
        }
    }
    // Frames until the view holds `count` items; false if they do not come within a second.
    bool WaitForItems(const Game::SkillExcuteCDView& view, size_t count) {
        for (int i = 0; i < 60 && view.ItemCount() < count; ++i)
            Step(1.0 / 60.0);
        return view.ItemCount() >= count;
    }
    static int Lost(Game::MonsterEntity* m, int before) { return before - m->GetMonsterModel()->Hp(); }
};

// Whether the weapon still holds that item among its live ones.
inline bool Holds(const Game::SkillExcuteCDView& view, const Game::TriggerView* item) {
    const std::vector<Game::TriggerView*> live = view.LiveItems();
    return std::find(live.begin(), live.end(), item) != live.end();
}

// The angle brought into (-180, 180].
inline float WrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f)
        a -= 360.f;
    if (a <= -180.f)
        a += 360.f;
    return a;
}

// The lowest and the highest of `rolls` damage rolls.
inline std::pair<int, int> DamageRange(Game::ActiveSkillModel& model, int rolls) {
    int lo = 1 << 30;
    int hi = -1;
    for (int i = 0; i < rolls; ++i) {
        const int d = model.Damage();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

}  // namespace skilltest
