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
    if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 3600.0)) {
        Log::Warning("host: " + file + ": '" + name + "' wants seconds from 0 to 3600; keeping " +
                     std::to_string(out));
        return;
    }
    out = it->get<double>();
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
        if (outcome && *outcome != AdOutcome::Skipped)
            timing.simulatorLoad = *outcome;
        else
            Log::Warning("host: " + file + ": 'simulatorLoad' is completed, no fill or not ready; keeping " +
                         std::string(AdOutcomeName(timing.simulatorLoad)));
    }
    return timing;
}

}  // namespace engine
