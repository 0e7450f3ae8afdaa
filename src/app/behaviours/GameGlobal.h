#pragma once

#include "core/Singleton.h"

namespace Game {

// Tells the profile when the application goes to the background and comes back.
class GameGlobal : public Singleton<GameGlobal> {
  public:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace Game
