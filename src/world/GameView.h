#pragma once

#include "core/GlobalEnum.h"
#include "engine/core/Math.h"
#include "world/ViewBase.h"

namespace Game {

// A view that is hit, shows it for a moment and dies; skeletal views colour the hit and play the states.
class GameView : public ViewBase {
  public:
    virtual GlobalEnum::SpineAnimState AnimState() const { return animState; }
    virtual void SetAnimState(GlobalEnum::SpineAnimState s) { animState = s; }
    virtual void OnHit(int hitNum);
    virtual void HitColor() {}
    virtual void ResetColor() {}
    virtual void OnDie() {}
    void Pause(bool pause) override;
    void Dispose() override;

    engine::Color hitColor{1.f, 0.f, 0.f, 1.f};
    float hitColorTime = 0.25f;

  protected:
    GlobalEnum::SpineAnimState animState = GlobalEnum::SpineAnimState::Idle;

  private:
    void ResetColorTask() { ResetColor(); }
};

}  // namespace Game
