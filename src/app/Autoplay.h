#pragma once

#include <string>
#include <vector>

#include "core/events/IRelease.h"

namespace engine {
class Engine;
}

namespace Game::App {

// A bot that plays the game from the start screen: it presses the start button the way a finger would
// and watches the application states go by.
class Autoplay {
  public:
    Autoplay();
    ~Autoplay();
    void OnFrame(engine::Engine& engine);
    bool ReachedPlay() const { return reachedPlay_; }
    int FramesToPlay() const { return framesToPlay_; }
    const std::vector<std::string>& States() const { return states_; }
    // One line for the end of the run: what was reached, or why not.
    std::string Summary(int frames) const;

  private:
    void PressStart(engine::Engine& engine);

    EventHandle stateChanged_;
    std::vector<std::string> states_;
    bool reachedPlay_ = false;
    int framesToPlay_ = -1;
    int frame_ = 0;
    int pressFrame_ = -1;
    bool pointerDown_ = false;
};

}  // namespace Game::App
