#include "world/GameView.h"

#include "core/PlayOptions.h"
#include "core/Timer.h"

namespace Game {

void GameView::OnHit(int) {
    // With reduced flashing a hit changes no colour: a still tint such as the frost stays as it is.
    if (PlayOptions::Current().ReduceFlashing())
        return;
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
