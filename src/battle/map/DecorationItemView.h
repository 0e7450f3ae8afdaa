#pragma once

#include <vector>

#include "battle/views/TriggerView.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace Game {

// One decoration of a block. A drop item vanishes when broken and grows back once its drop was taken,
// the regrowth time has passed and it is off screen.
class DecorationItemView : public TriggerView {
  public:
    void Init() override;
    void UpdateView() override;
    void Dispose() override;

    void SelfActive(bool active);
    void ChangeColor(engine::Color color);
    void Disappear();
    void SetDisappearState() { disappeared = true; }
    void SetTakeUp() { takeUp = true; }
    void SetDropType(bool value) { dropType = value; }

    bool DropType() const { return dropType; }
    bool Disappeared() const { return disappeared; }
    bool TakeUp() const { return takeUp; }
    float PassTime() const { return passTime; }
    // Visible and touchable.
    bool Active() const { return active_; }

  protected:
    // Whether the item, inset by half its sprite, lies inside the visible screen.
    virtual bool InScreen() const;

  private:
    bool dropType = false;
    bool disappeared = false;
    bool takeUp = false;
    float passTime = 0.f;
    bool active_ = true;
    std::vector<engine::SpriteRenderer*> childRs;
};

}  // namespace Game
