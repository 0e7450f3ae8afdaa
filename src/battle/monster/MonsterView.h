#pragma once

#include <functional>

#include "battle/views/SpineView.h"
#include "engine/core/Math.h"

namespace Game {

class DissolveComp;

// A monster's skeleton: faces by its x scale, flashes white when hit, keeps a blue tint while frozen
// (its body held still), and dissolves on death.
class MonsterView : public SpineView {
  public:
    static constexpr float kFreezeTick = 0.05f;
    static constexpr float kDissolveSpeed = 2.f;

    void Init() override;
    void SetMirrorX(bool value) override;
    using SpineView::MirrorX;
    // Calls back once the dissolve has run; never without a skeleton and a dissolve component.
    void Dissolve(std::function<void()> callBack);
    void Freeze(bool freeze) override;
    void UpdateFreeze();
    void Dispose() override;

    int Hp = 0;
    bool RepelType = true;
    engine::Color freezeColor{0.4f, 0.73333335f, 0.87058824f, 1.f};
    bool addTimer = false;
    bool Special = false;

    DissolveComp* GetDissolveComp() const { return dissolveComp; }

  private:
    DissolveComp* dissolveComp = nullptr;
};

}  // namespace Game
