#include "skills/display/SkillContentComp.h"

namespace Game {

// The strip's behaviour comes with its widgets.
void SkillContentComp::Init(bool show) {
    showPasitiveSkillInfo = show;
}
void SkillContentComp::Open() {}
void SkillContentComp::Close() {}
void SkillContentComp::RefreshSkills(const Infos*, const Infos*, const Lines*) {}
void SkillContentComp::RefreshLeftIcons(const Infos*) {}
void SkillContentComp::RefreshRightIcons(const Infos*) {}

}  // namespace Game
