#pragma once

#include "core/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "ui/widgets/ClickFeedback.h"
#include "world/injection/Injector.h"

namespace engine {
class RectTransform;
}

namespace Game {

class AudioMgr;
class GuideBase;

// The game's button: a click plays its sound, runs the engine's click, pops the button and completes
// the tutorial step anchored on it. OnClickNotify tells the button's ID to whoever listens.
class UIButton : public engine::Button, public Injection::Injectable {
  public:
    int ID = 0;
    int DefaultAudio = GameConfig::ButtonSoundEffect;
    engine::Signal<int> OnClickNotify;

    void InjectFields(Injection::Injector& injector) override;
    bool Injected() const { return audioMgr != nullptr; }
    void SetAudioMgr(AudioMgr* mgr) { audioMgr = mgr; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    GuideBase* Guide() const { return guideBase.Get(); }
    const ClickPop& Pop() const { return pop_; }

  private:
    AudioMgr* audioMgr = nullptr;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<GuideBase> guideBase;
    engine::Connection clickNotify_;
    ClickPop pop_;
};

// A button whose transparent pixels let the pointer through.
class UIIgnoreAlphaButton : public UIButton {
  public:
    float alpahThreshold = 0.1f;
    void Awake() override;
};

// A button that names the tutorial step it belongs to.
class GuidanceCompBtn : public UIButton {
  public:
    int GuideId = 0;
};

// A button-looking control that takes no clicks.
class UIBornButton : public engine::Button {
  public:
    int ID = 0;
    void OnPointerClick(engine::PointerEventData&) override {}
};

}  // namespace Game
