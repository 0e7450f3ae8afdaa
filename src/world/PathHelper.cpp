/*
 * Looks up flight paths by id in one static list that all callers share. GetPathItemData runs
 * Init, which, while Data is empty, loads the text through ResourcesLoader and hands it to Parse.
 */
#include "world/PathHelper.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "world/ResourcesLoader.h"

namespace Game {

std::optional<BerierPathData> PathHelper::Data;

namespace {

// A missing or non-array key gives an empty list, and entries that are not objects are skipped;
// {"x": 2} becomes (2, 0, 0).
std::vector<engine::Vec3> Points(const nlohmann::json& item, const char* key) {
    std::vector<engine::Vec3> out;
    auto it = item.find(key);
    if (it == item.end() || !it->is_array())
        return out;
    for (const auto& p : *it) {
        if (!p.is_object())
            continue;
        out.push_back({p.value("x", 0.f), p.value("y", 0.f), p.value("z", 0.f)});
    }
    return out;
}

}  // namespace

std::optional<BerierPathData> PathHelper::Parse(const std::string& text) {
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        auto paths = doc.find("Paths");
        if (!doc.is_object() || paths == doc.end() || !paths->is_array()) {
            engine::Log::Error("BezierPathConfig: no \"Paths\" list");
            return std::nullopt;
        }
        BerierPathData data;
        for (const auto& item : *paths) {
            if (!item.is_object())
                continue;
            BerierPathItemData d;
            // The 0 stands in only for an absent key: a PathId of another type, such as the string
            // "7", throws, and the catch below then drops the whole file.
            d.PathId = item.value("PathId", 0);
            d.PathPoint = Points(item, "PathPoint");
            d.CtrlPoint = Points(item, "CtrlPoint");
            data.Paths.push_back(std::move(d));
        }
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BezierPathConfig: ") + e.what());
        return std::nullopt;
    }
}

void PathHelper::Init() {
    if (Data)
        return;
    // After a failure Data stays empty, so the next lookup tries the file again.
    std::optional<std::string> text = ResourcesLoader::Instance().LoadText("BezierPathConfig");
    if (text)
        Data = Parse(*text);
}

// The pointer leads into Data and holds only while Data is left unchanged.
const BerierPathItemData* PathHelper::GetPathItemData(int pathId) {
    Init();
    if (!Data)
        return nullptr;
    for (const auto& p : Data->Paths)
        if (p.PathId == pathId)
            return &p;
    return nullptr;
}

}  // namespace Game
