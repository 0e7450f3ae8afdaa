#include "world/GameView.h"

#include "core/Timer.h"

namespace Game {

void GameView::OnHit(int) {
    HitColor();
    if (Core::Timer* t = timer())
        t->AddTask(hitColorTime, false, Core::Delegate::From<&GameView::ResetColorTask>(this));
}

void GameView::Pause(bool pause) {
    ViewBase::Pause(pause);
    if (!Disposed())
        SetAnimState(pause ? GlobalEnum::SpineAnimState::Pause : GlobalEnum::SpineAnimState::RePause);
}

void GameView::Dispose() {
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&GameView::ResetColorTask>(this));
    ViewBase::Dispose();
}

}  // namespace Game
