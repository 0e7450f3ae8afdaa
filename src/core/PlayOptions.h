#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace Game {

// The desktop display options a player sets in the settings panel: window or fullscreen, reduced
// flashing, screen shake and damage numbers. They live in the settings store beside the profile as
// ints 0/1 and are read where they act, so a change holds from the next frame on. Owns nothing: an
// instance reads and writes the store it was given (none: the defaults, nothing written).
class PlayOptions {
  public:
    // The engine reads this one itself at start.
    static constexpr std::string_view kFullscreen = engine::Engine::kFullscreenSetting;
    static constexpr std::string_view kReduceFlashing = "options.reduceFlashing";
    static constexpr std::string_view kScreenShake = "options.screenShake";
    static constexpr std::string_view kDamageNumbers = "options.damageNumbers";

    enum class Option { Fullscreen, ReduceFlashing, ScreenShake, DamageNumbers };
    static constexpr Option kAll[] = {Option::Fullscreen, Option::ReduceFlashing, Option::ScreenShake,
                                      Option::DamageNumbers};

    explicit PlayOptions(engine::Settings* store) : store_(store) {}
    // Over the running engine's store; the defaults when there is no engine.
    static PlayOptions Current();

    static std::string_view Key(Option option);
    static bool Default(Option option);

    // A stored value other than 0 or 1 reads as the default.
    bool Get(Option option) const;
    // Stores the value and writes the store at once.
    void Set(Option option, bool on);
    void Toggle(Option option) { Set(option, !Get(option)); }

    bool Fullscreen() const { return Get(Option::Fullscreen); }
    bool ReduceFlashing() const { return Get(Option::ReduceFlashing); }
    bool ScreenShake() const { return Get(Option::ScreenShake); }
    bool DamageNumbers() const { return Get(Option::DamageNumbers); }

    // The one way the window mode changes: stores it for the next start and for the window switch.
    void ApplyFullscreen(bool on);
    // At start: logs a stored value that is no option value and puts the default in its place.
    void RepairStored();

  private:
    engine::Settings* store_;
};

}  // namespace Game
