#pragma once

#include <vector>

#include "battle/views/RigidbodyEntity.h"
#include "core/events/IRelease.h"
#include "world/GameModel.h"

namespace Game {

class PlayerModel;
class PlayerView;

// Joins the hero's model to its view: the camera follows the view, every loss of life flashes the hero
// and shows the "BloodView" effect, the life bar follows the model. Skill entities join as skills are
// gained (the roster is a placeholder for now, see PlayerModel).
class PlayerEntity : public RigidbodyEntity {
  public:
    using RigidbodyEntity::RigidbodyEntity;

    // The hero's own view (while its spawn lives) and model; View() and GetModel() give them untyped.
    PlayerView* GetPlayerView() const;
    PlayerModel* GetPlayerModel() const { return model_; }

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void OnModelChangeEvent() override;
    void HpDown(int downNum);
    // This entity's own protection: false holds one block on the hero's model, true gives it back.
    // Repeating either changes nothing; other sources' blocks are left alone.
    void HurtState(bool hurt);
    // A protection of its own for another source (a shield), independent of HurtState.
    [[nodiscard]] HurtBlock BlockHurt();
    void OnAddSkill(Model* skill);
    void OnRemoveSkill(Model* skill);
    void OnSkillLevelUp(Model*) {}
    void Dispose() override;

    const std::vector<int>& SkillEntities() const { return skills; }

  private:
    PlayerModel* model_ = nullptr;
    std::vector<int> skills;  // guids of the skill entities
    HurtBlock ownBlock_;
    EventHandle addSkillHandle_;
    EventHandle removeSkillHandle_;
    EventHandle levelUpSkillHandle_;
};

}  // namespace Game
