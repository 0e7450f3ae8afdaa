#pragma once

#include "engine/ui/Button.h"
#include "world/injection/Injector.h"

namespace Game {

class AudioMgr;

// The game's button: an engine button that knows the audio manager for its click sound. The sound and
// the press animation come with the widget set.
class UIButton : public engine::Button, public Injection::Injectable {
  public:
    void InjectFields(Injection::Injector& injector) override;
    bool Injected() const { return audioMgr != nullptr; }

  private:
    AudioMgr* audioMgr = nullptr;
};

}  // namespace Game
