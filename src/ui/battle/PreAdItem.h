#pragma once

#include "core/GlobalEnum.h"
#include "engine/core/Signal.h"
#include "ui/widgets/UIButton.h"

namespace Game {

// One pre-battle bonus button. What it gives (a hero factor and its amount) is set on the item in the
// template; a click tells the item itself to whoever listens.
class PreAdItem : public UIButton {
  public:
    GlobalEnum::TalentType AddType = GlobalEnum::TalentType::AddAtk;
    float AddValue = 0.f;
    engine::Signal<PreAdItem*> OnSelfClickNotify;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Connection click_;
};

}  // namespace Game
