#pragma once

#include <array>

#include "app/behaviours/EmberField.h"
#include "core/events/IRelease.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Game {

class GameEntry;
class UIButton;

// The start screen: the start button enters the game; the logo follows the language (its texts are
// language widgets of their own), and the embers of the child "Embers" drift behind the title.
class StartPanelBehaviour : public engine::Component {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetStartButton(UIButton* button);
    UIButton* StartButton() const;
    void SetLogo(int index, engine::SceneObject* logo);

    void ChangeLogo();
    void OnStartBtnClick();
    bool StartClicked() const { return clicked_; }
    const EmberField& Embers() const { return embers_; }

  private:
    engine::Routine DefaultLanguageLater();
    void ApplyDefaultLanguage();

    engine::Ref<UIButton> m_StartBtn;
    engine::Ref<GameEntry> m_GameEntry;
    std::array<engine::Ref<engine::SceneObject>, 2> logos;
    EventHandle lnguageChangeEvent;
    engine::Connection clickConnection_;
    EmberField embers_;
    bool clicked_ = false;
    bool languageApplied_ = false;
};

}  // namespace Game
