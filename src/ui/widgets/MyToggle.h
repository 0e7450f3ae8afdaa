#pragma once

#include "core/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/widgets/ClickFeedback.h"
#include "world/injection/Injector.h"

namespace Game {

class AudioMgr;
class GuideBase;

// The game's toggle: a click sounds, flips it, pops it and completes the tutorial step anchored on
// it, like the game's button. Index is the page it stands for in its group.
class MyToggle : public engine::Toggle, public Injection::Injectable {
  public:
    int Index = 0;
    int DefaultAudio = GameConfig::ButtonSoundEffect;

    void InjectFields(Injection::Injector& injector) override;
    void SetAudioMgr(AudioMgr* mgr) { audioMgr = mgr; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    const ClickPop& Pop() const { return pop_; }

  private:
    AudioMgr* audioMgr = nullptr;
    engine::Ref<GuideBase> guideBase;
    ClickPop pop_;
};

// Marks content that belongs to one toggle of a group.
class MyToggleContentItem : public engine::Component {
  public:
    int ToggleIndex = 0;
};

}  // namespace Game
