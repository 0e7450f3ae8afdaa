#pragma once

#include <array>
#include <string>

#include "battle/views/AnimationItemView.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Whip: slashes beside the hero, the first on the side it faces, the next on the other, and so on.
class Skill30001 : public WeaponSkillModel<WhipTableTable, WeaponCd::Plain> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// One slash: a flip-book that ends the slash with its last frame. Its x scale carries the side.
class Skill30001ItemView : public AnimationItemView {
  public:
    void Init() override;
    void Pause(bool pause) override;
    // True: drawn as authored (toward +x); false: mirrored toward −x.
    void SetMirrorX(bool m) override;

    // Contacts left before the slash goes; below 0 it is removed.
    int Penetrate = 0;
};

class Skill30001View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    // Slashes of a bigger volley spread up and down; the seventh and later sit at the hero's height.
    static constexpr std::array<float, 6> kYOffsets{-0.35f, -0.35f, 0.35f, 0.35f, -0.7f, 0.7f};
    static constexpr int kSpreadAbove = 2;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

    // The clip every slash plays: the skill id as text.
    const std::string& AnimId() const { return animId; }

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(engine::Vec3 pos, bool facing);

    std::string animId;
};

}  // namespace Game
