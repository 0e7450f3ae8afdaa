#pragma once

#include <array>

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

// The start screen: the start button enters the game; the logo follows the language.
class StartPanelBehaviour : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

    void SetStartButton(UIButton* button);
    UIButton* StartButton() const;
    void SetLogo(int index, engine::SceneObject* logo);

    void ChangeLogo();
    void OnStartBtnClick();
    bool StartClicked() const { return clicked_; }

  private:
    engine::Routine DefaultLanguageLater();
    void ApplyDefaultLanguage();

    engine::Ref<UIButton> m_StartBtn;
    engine::Ref<GameEntry> m_GameEntry;
    std::array<engine::Ref<engine::SceneObject>, 2> logos;
    EventHandle lnguageChangeEvent;
    engine::Connection clickConnection_;
    bool clicked_ = false;
    bool languageApplied_ = false;
};

}  // namespace Game
