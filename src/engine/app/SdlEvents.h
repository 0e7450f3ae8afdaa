#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_render.h>

#include <map>

namespace engine {

class Engine;

// Turns SDL events into the engine's input events and window changes. Owns the opened controllers.
class SdlEvents {
  public:
    SdlEvents() = default;
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Handles every pending event; false once the window was asked to close.
    bool Poll(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);
    bool Handle(const SDL_Event& e, Engine& engine, SDL_Window* window, SDL_Renderer* renderer);

  private:
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    float stickX_ = 0.f;
    float stickY_ = 0.f;
};

}  // namespace engine
