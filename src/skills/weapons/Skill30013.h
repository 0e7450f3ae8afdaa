#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/events/IRelease.h"
#include "skills/HitDamageSource.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/ViewRef.h"

namespace Game {

// Bomb: rebounds from monster to monster; on its last rebound it stops and, half a second later,
// may blow up. Whether it blows is drawn per bomb, and the blast carries its own damage.
class Skill30013 : public WeaponSkillModel<BombTableTable, WeaponCd::Plain> {
  public:
    using WeaponSkillModel::WeaponSkillModel;

    // Whether a draw of 0..100 blows a bomb of that chance: draw / 100 at most the chance.
    static bool Explodes(int draw, float explosionChancePercent);
    // One draw through the game's random source.
    static bool DrawExplosion(float explosionChancePercent);
};

// A bomb in flight. Once stopped its fuse burns for `kFuseTime`; a bomb taken back before that (screen
// edge, the weapon's end) has its fuse put out with it, so it never blows on a later spawn.
class Skill30013ItemView : public SkillItemView {
  public:
    static constexpr float kFuseTime = 0.5f;
    using Blow = std::function<void(Skill30013ItemView&)>;

    void Init() override;
    void Dispose() override;

    // Stops the bomb and lights its fuse once; false when it already burns.
    bool LightFuse(Blow onBlow);
    bool FuseLit() const { return fuseLit_; }

    int Rebound = 0;
    float ExplosionChance = 0.f;
    int BombDamage = 0;

  private:
    void OnFuseEnd();
    void PutOutFuse();

    Blow onBlow_;
    bool fuseLit_ = false;
    bool fuseTask_ = false;  // the timer still holds the fuse
};

// The blast of one bomb: it reports everything it touches, and its first monster takes the bomb's
// damage instead of a roll.
class Skill30013BombView : public SkillItemView, public HitDamageSource {
  public:
    void Init() override;
    // The damage the blast's first monster takes.
    void Arm(int bombDamage);
    bool Armed() const { return armed_; }
    std::optional<int> TakeHitDamage() override;

  private:
    int bombDamage_ = 0;
    bool armed_ = false;
};

class Skill30013View : public SkillExcuteCDView {
  public:
    static constexpr const char* HitKey = "93013ItemViewBomb";
    static constexpr float kInterval = 0.1f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;
    void Pause(bool pause) override;
    void Dispose() override;

    size_t BlastCount() const { return blasts_.size(); }
    // The bombs in flight or waiting to blow.
    std::vector<Skill30013ItemView*> Bombs() const;

    int Rebound = 0;
    float ExplosionChance = 0.f;
    int BombDamage = 0;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    struct BlastRecord {
        ViewRef<Skill30013BombView> blast;
        Skill30013BombView* key = nullptr;
        EventHandle enter;
        EventHandle finish;
    };

    void Spawn();
    void OnFuseEnd(Skill30013ItemView& bomb);
    void ShowBlast(engine::Vec3 pos, int bombDamage);
    void RemoveBlast(Skill30013BombView* blast);
    void RemoveAllBlasts();

    std::vector<BlastRecord> blasts_;
};

}  // namespace Game
