#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Game {

// The named shader values of one battle view ("_blood", "_bloodColor", "_DissolveIntensity", ...).
// The views read them back when they draw, so the effects work the same with or without a window.
class ViewMaterial {
  public:
    std::string shader;

    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name, float fallback = 0.f) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetInt(std::string_view name, int v) { ints_[std::string(name)] = v; }
    int GetInt(std::string_view name, int fallback = 0) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? fallback : it->second;
    }
    void SetColor(std::string_view name, engine::Color c) { colors_[std::string(name)] = c; }
    engine::Color GetColor(std::string_view name, engine::Color fallback = engine::Color::White()) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, engine::Color, std::less<>> colors_;
};

}  // namespace Game
