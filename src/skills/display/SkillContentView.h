#pragma once

#include "ui/framework/UIViewBase.h"

namespace Game {

class SkillContentComp;

// The view base of the battle screens that carry a skill strip (a SkillContentComp on the view's own
// object). `showPassitiveSkill` (template setting) says whether the bonus list is part of it.
class SkillContentView : public UIViewBase {
  public:
    bool showPassitiveSkill = true;

    void Init() override;
    void Dispose() override;
    SkillContentComp* SkillContent() const { return skillContentComp_; }

  private:
    SkillContentComp* skillContentComp_ = nullptr;
};

}  // namespace Game
