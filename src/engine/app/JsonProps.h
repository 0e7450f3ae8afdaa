#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class TemplateContext;

// Typed reads of component properties. A missing key leaves the value as it is and says nothing; a
// key of the wrong shape is an error line through the context and also leaves the value as it is.
namespace props {

bool Float(const nlohmann::json& p, std::string_view key, float& out, TemplateContext& ctx);
bool Int(const nlohmann::json& p, std::string_view key, int& out, TemplateContext& ctx);
bool Bool(const nlohmann::json& p, std::string_view key, bool& out, TemplateContext& ctx);
bool String(const nlohmann::json& p, std::string_view key, std::string& out, TemplateContext& ctx);
// [x, y]
bool Vec(const nlohmann::json& p, std::string_view key, Vec2& out, TemplateContext& ctx);
// [x, y, w, h]
bool RectValue(const nlohmann::json& p, std::string_view key, Rect& out, TemplateContext& ctx);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
bool ColorValue(const nlohmann::json& p, std::string_view key, Color& out, TemplateContext& ctx);

// A name from a fixed set, compared without case.
template <class E>
bool Enum(const nlohmann::json& p, std::string_view key, E& out,
          std::initializer_list<std::pair<const char*, E>> names, TemplateContext& ctx);

bool EqualsNoCase(std::string_view a, std::string_view b);
void BadValue(std::string_view key, std::string_view expected, TemplateContext& ctx);

template <class E>
bool Enum(const nlohmann::json& p, std::string_view key, E& out,
          std::initializer_list<std::pair<const char*, E>> names, TemplateContext& ctx) {
    std::string text;
    auto it = p.find(key);
    if (it == p.end())
        return false;
    if (!it->is_string()) {
        BadValue(key, "a name", ctx);
        return false;
    }
    text = it->get<std::string>();
    for (auto& [name, value] : names)
        if (EqualsNoCase(text, name)) {
            out = value;
            return true;
        }
    std::string expected;
    for (auto& [name, value] : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    BadValue(key, "one of " + expected + " (got '" + text + "')", ctx);
    return false;
}

}  // namespace props
}  // namespace engine
