/*
 * Reads host/advert.json under the content folder into an AdvertTiming. Load starts from the
 * defaults, and each helper overwrites its member only when the file holds an acceptable value, so
 * one bad member is logged while the rest still apply. An absent member is skipped without a log
 * line. The helpers expect a JSON object, which is checked before they are called.
 */
#include "engine/host/AdvertTiming.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// A duration member: a finite number from 0 to an hour, else the default (logged).
void ReadSeconds(const nlohmann::json& doc, const char* name, double& out, const std::string& file) {
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    // The type is tested first because get<double> throws on a string. The negated range also
    // refuses a NaN, for which both comparisons are false.
    if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 3600.0)) {
        Log::Warning("host: " + file + ": '" + name + "' wants seconds from 0 to 3600; keeping " +
                     std::to_string(out));
        return;
    }
    out = it->get<double>();
}

// A sprite name: a relative path inside the content folder, else left out (logged).
void ReadSprite(const nlohmann::json& look, const char* name, std::string& out, const std::string& file) {
    auto it = look.find(name);
    if (it == look.end())
        return;
    // A value that is not a string becomes empty and is refused below like an empty name.
    const std::string value = it->is_string() ? it->get<std::string>() : std::string();
    const std::filesystem::path path(value);
    bool inside = !value.empty() && path.is_relative();
    // Parts are compared whole, so "UI/../../x" is refused while a name such as "a..b" passes.
    for (const auto& part : path)
        inside = inside && part != "..";
    if (!inside) {
        Log::Warning("host: " + file + ": look '" + name + "' wants a sprite inside the content folder");
        return;
    }
    out = value;
}

// A refused border keeps its earlier value, 0 by default: 512 is accepted, 512.5 is not.
void ReadBorder(const nlohmann::json& look, const char* name, float& out, const std::string& file) {
    auto it = look.find(name);
    if (it == look.end())
        return;
    if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 512.0)) {
        Log::Warning("host: " + file + ": look '" + name + "' wants pixels from 0 to 512");
        return;
    }
    out = it->get<float>();
}

AdvertLook ReadLook(const nlohmann::json& doc, const std::string& file) {
    // Members are read independently: without a panel sprite Styled() is false, yet the simulator
    // still uses the button sprites read here.
    AdvertLook look;
    auto it = doc.find("look");
    if (it == doc.end())
        return look;
    if (!it->is_object()) {
        Log::Warning("host: " + file + ": 'look' is not an object; the advert is a plain box");
        return look;
    }
    ReadSprite(*it, "panel", look.panel, file);
    ReadBorder(*it, "panelBorder", look.panelBorder, file);
    ReadSprite(*it, "ribbon", look.ribbon, file);
    ReadSprite(*it, "closeButton", look.closeButton, file);
    ReadSprite(*it, "skipButton", look.skipButton, file);
    ReadBorder(*it, "buttonBorder", look.buttonBorder, file);
    ReadSprite(*it, "mark", look.mark, file);
    return look;
}

}  // namespace

AdvertTiming AdvertTiming::Load(const std::filesystem::path& contentDir) {
    AdvertTiming timing;
    std::filesystem::path path = contentDir / "host" / "advert.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Info("host: no " + path.string() + "; adverts use the default timing");
        return timing;
    }
    // With exceptions off, broken text gives a discarded value, which is not an object; the next
    // test therefore catches bad syntax and a wrong top-level type alike.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("host: " + path.string() + " is not a JSON object; adverts use the default timing");
        return timing;
    }
    std::string file = path.string();
    ReadSeconds(doc, "loadSeconds", timing.loadSeconds, file);
    ReadSeconds(doc, "showSeconds", timing.showSeconds, file);
    ReadSeconds(doc, "countdownSeconds", timing.countdownSeconds, file);
    if (auto it = doc.find("simulatorLoad"); it != doc.end()) {
        auto outcome = it->is_string() ? ParseAdOutcome(it->get<std::string>()) : std::nullopt;
        // Skipped describes how a shown advert ends, not how a load ends, so it is refused along
        // with unknown names.
        if (outcome && *outcome != AdOutcome::Skipped)
            timing.simulatorLoad = *outcome;
        else
            Log::Warning("host: " + file + ": 'simulatorLoad' is completed, no fill or not ready; keeping " +
                         std::string(AdOutcomeName(timing.simulatorLoad)));
    }
    timing.look = ReadLook(doc, file);
    return timing;
}

}  // namespace engine
