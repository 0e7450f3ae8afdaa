/*
 * Sets the loop and collider flags ahead of the base Init, then places the flame on the Player
 * layer.
 */
#include "battle/drop/DropSkillView.h"

namespace Game {

void DropSkillView::Init() {
    loop = true;
    isCollider = true;
    ParticleView::Init();
    SetLayer(GlobalEnum::Layer::Player);
    SetOrderInLayer(ViewBase::ShowIndex);
}

}  // namespace Game
