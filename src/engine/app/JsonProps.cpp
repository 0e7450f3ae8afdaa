/*
 * Reads single properties out of a JSON object into typed variables. Each typed reader takes the
 * same path: Find looks up the key, the value's shape is checked, and the result is stored only
 * once it is known to be good. A reader returns true when it has written its output and false for
 * both a missing key and a bad value; the bad value is also reported through BadValue.
 */
#include "engine/app/JsonProps.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/templates/TemplateContext.h"

namespace engine::props {
namespace {

// A value that is not an object is treated like an object without the key, so callers get a plain
// null. The pointer refers into `p` and lasts only as long as `p` is unchanged.
const nlohmann::json* Find(const nlohmann::json& p, std::string_view key) {
    if (!p.is_object())
        return nullptr;
    auto it = p.find(key);
    return it == p.end() ? nullptr : &*it;
}

// `out` needs room for `max` floats. Elements are written as they are checked, so a failure at the
// third leaves the first two written; callers therefore pass a scratch array.
bool Numbers(const nlohmann::json& v, float* out, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max)
        return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

// The cast to unsigned char is needed because tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void BadValue(std::string_view key, std::string_view expected, TemplateContext& ctx) {
    ctx.Error("property '" + std::string(key) + "' should be " + std::string(expected) +
              "; keeping the default");
}

bool Float(const nlohmann::json& p, std::string_view key, float& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    if (!v->is_number()) {
        BadValue(key, "a number", ctx);
        return false;
    }
    out = v->get<float>();
    return true;
}

bool Int(const nlohmann::json& p, std::string_view key, int& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    // 3.0 is accepted as 3, and 2.5 is refused. The range is checked on the double because casting
    // one that does not fit an int is undefined.
    double d = v->is_number() ? v->get<double>() : 0.5;
    if (!v->is_number() || d != std::floor(d) || d < INT_MIN || d > INT_MAX) {
        BadValue(key, "a whole number", ctx);
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool Bool(const nlohmann::json& p, std::string_view key, bool& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    if (!v->is_boolean()) {
        BadValue(key, "true or false", ctx);
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool String(const nlohmann::json& p, std::string_view key, std::string& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    if (!v->is_string()) {
        BadValue(key, "a string", ctx);
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool Vec(const nlohmann::json& p, std::string_view key, Vec2& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    float f[2];
    if (!Numbers(*v, f, 2, 2)) {
        BadValue(key, "[x, y]", ctx);
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool RectValue(const nlohmann::json& p, std::string_view key, Rect& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    float f[4];
    if (!Numbers(*v, f, 4, 4)) {
        BadValue(key, "[x, y, w, h]", ctx);
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ColorValue(const nlohmann::json& p, std::string_view key, Color& out, TemplateContext& ctx) {
    const auto* v = Find(p, key);
    if (!v)
        return false;
    if (v->is_string()) {
        // Parsed into a local, so a failed parse cannot disturb `out`.
        Color c;
        if (Color::Parse(v->get<std::string>().c_str(), c)) {
            out = c;
            return true;
        }
    } else {
        // Alpha starts at 1, so [1, 0, 0] becomes an opaque red.
        float f[4] = {1.f, 1.f, 1.f, 1.f};
        if (Numbers(*v, f, 3, 4)) {
            out = {f[0], f[1], f[2], f[3]};
            return true;
        }
    }
    BadValue(key, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", ctx);
    return false;
}

}  // namespace engine::props
