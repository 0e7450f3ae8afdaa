/*
 * Changes the window's mode or visibility and then makes SDL's idea of its size agree with the
 * window system's. SetFullscreen and Show both end in Settle, which compares SystemSize with Size
 * until they match or the time is up, and then resizes SDL's window to the real size.
 */
#include "engine/app/SdlWindow.h"

#include <SDL_events.h>
#include <SDL_syswm.h>
#include <SDL_timer.h>

#include <string>

#if defined(EMBERWAKE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define EMBERWAKE_ASK_X11 1
#endif

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Text(PixelSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

bool Shown(SDL_Window* w) {
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
}

}  // namespace

void SdlWindow::SetFullscreen(bool on) {
    // A refusal is only logged; Settle still runs, since the size has to be checked either way.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("window: fullscreen ") + (on ? "on" : "off") +
                     " refused: " + SDL_GetError());
    Settle();
}

PixelSize SdlWindow::Size() const {
    PixelSize s;
    SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void SdlWindow::Show() {
    SDL_ShowWindow(window_);
    Settle();
}

std::optional<PixelSize> SdlWindow::SystemSize() const {
#if defined(EMBERWAKE_ASK_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to learn the layout of the struct, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 &&
            a.height > 0)
            return PixelSize{a.width, a.height};
    }
#endif
    return std::nullopt;
}

void SdlWindow::Settle() {
    if (!Shown(window_))
        return;  // a hidden window changes when it is shown
    const Uint64 deadline = SDL_GetTicks64() + kSettleMs;
    std::optional<PixelSize> real;
    for (;;) {
        SDL_PumpEvents();  // the window system's answers, kept in the queue for the loop
        real = SystemSize();
        // Done when both sizes agree, or at once where the window system cannot be asked.
        if (!real || *real == Size())
            return;
        // Tested after the comparison, so the sizes are compared at least once.
        if (SDL_GetTicks64() >= deadline)
            break;
        SDL_Delay(10);
    }
    Log::Info("window: the window system keeps the window at " + Text(*real) + ", not " + Text(Size()) +
              "; drawing at its size");
    // Out of fullscreen as far as SDL knows: it would otherwise go on drawing at the desktop's size.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real->width, real->height);
    SDL_PumpEvents();
    // The resize may not take effect either; then the mismatch is only reported.
    if (Size() != *real)
        Log::Warning("window: drawing at " + Text(Size()) + " in a window of " + Text(*real));
}

}  // namespace engine
