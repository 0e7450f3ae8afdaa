/*
 * Finds the skill strip on the view's own object and initialises it with the template's bonus-list
 * setting; without a strip the pointer stays null, so users of SkillContent() must check it.
 */
#include "skills/display/SkillContentView.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "skills/display/SkillContentComp.h"

namespace Game {

void SkillContentView::Init() {
    UIViewBase::Init();
    skillContentComp_ = GetObject().GetComponent<SkillContentComp>();
    if (!skillContentComp_) {
        engine::Log::Error(GetObject().Name() + ": no SkillContentComp; the skill strip stays empty");
        return;
    }
    skillContentComp_->Init(showPassitiveSkill);
}

void SkillContentView::Dispose() {
    skillContentComp_ = nullptr;
    UIViewBase::Dispose();
}

}  // namespace Game
