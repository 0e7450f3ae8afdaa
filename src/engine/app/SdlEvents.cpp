/*
 * Drains the SDL event queue and forwards each event to Input or, for size changes, to the Engine.
 * Mouse and finger positions are brought to pixels first, so both arrive as pointers in the same
 * space. The last value of each stick axis is kept between events, because SDL reports one axis at
 * a time while Input takes both. Controllers are opened when they appear and closed on removal or
 * in the destructor.
 */
#include "engine/app/SdlEvents.h"

#include <SDL_render.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Window coordinates to renderer pixels (they differ on high-density screens).
Vec2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // Without a window size there is nothing to scale by, and the division below would be by zero.
    if (ww <= 0 || wh <= 0)
        return {x, y};
    // With a window 800 wide and an output 1600 wide, x = 100 becomes 200.
    return {x * pw / ww, y * ph / wh};
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, which the clamp corrects.
float Axis(Sint16 v) {
    return std::clamp(v / 32767.f, -1.f, 1.f);
}

}  // namespace

// Closing needs SDL's controller support still running, so this object must be destroyed before
// SDL is shut down.
SdlEvents::~SdlEvents() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
}

bool SdlEvents::Poll(Engine& engine, SDL_Window* window, SDL_Renderer* renderer) {
    SDL_Event e;
    bool running = true;
    // Handle stands first in the && so that events queued behind a quit are still handled; a quit
    // seen once keeps the result false.
    while (SDL_PollEvent(&e))
        running = Handle(e, engine, window, renderer) && running;
    return running;
}

bool SdlEvents::Handle(const SDL_Event& e, Engine& engine, SDL_Window* window, SDL_Renderer* renderer) {
    Input& in = engine.GetInput();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (!e.key.repeat)
                in.PushKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events under this id. Fingers are handled
            // below, so letting these through would count a touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Vec2 p = ToPixels(window, renderer, static_cast<float>(e.motion.x),
                                  static_cast<float>(e.motion.y));
                in.PushPointer(kMousePointer, p.x, p.y, PointerPhase::Move);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = ToPixels(window, renderer, static_cast<float>(e.button.x),
                                  static_cast<float>(e.button.y));
                in.PushPointer(kMousePointer, p.x, p.y,
                               e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                in.PushScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window; ids start after the mouse's.
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            // A finger at 0.5 on a screen 1280 wide lands at pixel 640.
            in.PushPointer(static_cast<PointerId>(e.tfinger.fingerId) + 1, e.tfinger.x * engine.ScreenWidth(),
                           e.tfinger.y * engine.ScreenHeight(), phase);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index, but on removal it is an instance id. The map
            // is keyed by instance id so the removal can find its controller.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                const char* name = SDL_GameControllerName(c);
                Log::Info(std::string("controller connected: ") + (name ? name : "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // No more axis events come from a removed controller, so a stick held at that
                // moment would otherwise stay deflected.
                stickX_ = stickY_ = 0.f;
                in.PushStick(0.f, 0.f);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the axis that moved is updated; the other keeps its last value, and both are
            // sent together.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_) = Axis(e.caxis.value);
                in.PushStick(stickX_, -stickY_);  // the controller's y points down
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            in.PushButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                          e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    in.PushFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // A minimised window may keep its focus on some desktops: it is left all the same.
                case SDL_WINDOWEVENT_MINIMIZED:
                    in.PushFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0, h = 0;
                    // The size is asked of the renderer because the engine works in output pixels,
                    // which can differ from the window's own units.
                    SDL_GetRendererOutputSize(renderer, &w, &h);
                    engine.SetScreenSize(w, h);
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            in.PushFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            in.PushFocus(true);
            break;
        default:
            break;
    }
    // Reached by everything but SDL_QUIT, including events that are ignored.
    return true;
}

}  // namespace engine
