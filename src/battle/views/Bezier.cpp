/*
 * Edits, draws and stores a list of curve paths. Start collects the control points and loads the
 * paths; after that Update reads the control positions and hands either the live samples or the
 * stored ones to the line renderer. The paths are held twice, as full records in berierPathData
 * and as samples in PathDataArray, both filled by LoadPaths in the same order so that
 * CurPointIndex fits either. Save changes the sample list, rebuilds the full records from it,
 * writes them and loads them back.
 */
#include "battle/views/Bezier.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/motion/BezierCurve.h"
#include "world/SaveMgr.h"

namespace Game {
namespace {

nlohmann::ordered_json PointsJson(const std::vector<engine::Vec3>& points) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const engine::Vec3& p : points)
        out.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
    return out;
}

// The ordered JSON type keeps the keys in the order they are added here. A point (1, 2, 0) becomes
// an object with x, y and z.
std::string ToJson(const BerierPathData& data) {
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const BerierPathItemData& d : data.Paths)
        paths.push_back({{"PathId", d.PathId},
                         {"PathPoint", PointsJson(d.PathPoint)},
                         {"CtrlPoint", PointsJson(d.CtrlPoint)}});
    nlohmann::ordered_json doc;
    doc["Paths"] = std::move(paths);
    return doc.dump();
}

}  // namespace

engine::Vec3 Bezier::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
    return BezierCurve::CalculateCubicBezierPoint(t, p0, p1, p2);
}

engine::Vec3 Bezier::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                               engine::Vec3 p3) {
    return BezierCurve::CalculateCubicBezierPoint(t, p0, p1, p2, p3);
}

// Takes the children in order and ignores those after the fourth. The pointers are gathered once,
// in Start, so a child added or destroyed later is not noticed.
void Bezier::FindControlPoints() {
    ControlPoints.clear();
    for (const auto& child : GetObject().Children()) {
        if (static_cast<int>(ControlPoints.size()) >= kMaxControlPoints)
            break;
        ControlPoints.push_back(&child->GetTransform());
    }
}

void Bezier::Start() {
    lineRenderer = GetObject().GetComponent<engine::LineRenderer>();
    if (!lineRenderer)
        lineRenderer = &GetObject().AddComponent<engine::LineRenderer>();
    lineRenderer->sortingLayer = layerOrder;
    lineRenderer->sortingOrder = kLineOrder;
    FindControlPoints();
    LoadPaths();
}

void Bezier::Update() {
    UpdateData();
    DrawCurve();
}

void Bezier::LoadPaths() {
    std::optional<BerierPathData> data;
    if (saveMgr) {
        nlohmann::json saved = saveMgr->Load<nlohmann::json>(Name);
        if (!saved.is_null())
            data = PathHelper::Parse(saved.dump());
    }
    // Reached with no save manager or nothing saved under Name; the shared path data is used
    // instead, and an empty list if that has none either.
    if (!data) {
        PathHelper::Init();
        data = PathHelper::Data;
    }
    berierPathData = data ? *data : BerierPathData{};
    PathDataArray.clear();
    for (const BerierPathItemData& d : berierPathData.Paths)
        PathDataArray.push_back({d.PathId, d.PathPoint});
}

void Bezier::UpdateData() {
    controlPointsV3.clear();
    for (engine::Transform* t : ControlPoints)
        controlPointsV3.push_back(t->Position());
    // Outside editor mode Points keeps its last samples; only the control positions are refreshed.
    if (Editor)
        Points = BezierCurve::Sample(controlPointsV3);
}

void Bezier::DrawCurve() {
    if (!lineRenderer)
        return;
    if (Editor) {
        lineRenderer->SetPositions(Points);
        return;
    }
    // An index outside the list is allowed, as when a new path is about to be added, and clears
    // the line.
    if (CurPointIndex >= 0 && CurPointIndex < static_cast<int>(PathDataArray.size()))
        lineRenderer->SetPositions(PathDataArray[static_cast<size_t>(CurPointIndex)].PathPoint);
    else
        lineRenderer->SetPositions({});
}

void Bezier::ResetCtrlPos() {
    if (CurPointIndex < 0 || CurPointIndex >= static_cast<int>(berierPathData.Paths.size()))
        return;
    const auto& stored = berierPathData.Paths[static_cast<size_t>(CurPointIndex)].CtrlPoint;
    // Stops at the shorter list, so a path stored with fewer control points leaves the remaining
    // ones where they are.
    for (size_t i = 0; i < ControlPoints.size() && i < stored.size(); ++i)
        ControlPoints[i]->SetPosition(stored[i]);
}

void Bezier::Save(bool del) {
    if (CurPointIndex < 0) {
        engine::Log::Error("Bezier: no path at index " + std::to_string(CurPointIndex));
        return;
    }
    if (!saveMgr) {
        engine::Log::Error("Bezier: no save manager, paths not saved");
        return;
    }
    // Samples again at once, because the control points may have moved since the last Update.
    UpdateData();
    const size_t cur = static_cast<size_t>(CurPointIndex);
    if (del) {
        // Later paths move down by one, so CurPointIndex then names the path that followed the
        // deleted one. An index past the end deletes nothing, yet the list is still written.
        if (cur < PathDataArray.size())
            PathDataArray.erase(PathDataArray.begin() + static_cast<std::ptrdiff_t>(cur));
    } else {
        // A new path gets the next free id.
        while (PathDataArray.size() <= cur) {
            // One above the highest id in use: ids 1, 2 and 5 give 6, and an empty list gives 1.
            // With three paths and index 4, two are added, and the first of them stays without
            // samples.
            int id = 1;
            for (const auto& p : PathDataArray)
                id = std::max(id, p.PathId + 1);
            PathDataArray.push_back({id, {}});
        }
        PathDataArray[cur].PathPoint = Points;
    }
    BerierPathData rebuilt;
    for (size_t i = 0; i < PathDataArray.size(); ++i) {
        BerierPathItemData d;
        d.PathId = PathDataArray[i].PathId;
        d.PathPoint = PathDataArray[i].PathPoint;
        if (!del && i == cur) {
            d.CtrlPoint = controlPointsV3;
        } else {
            // Matched by id and not by index, since a deletion shifts the indices. This keeps the
            // control points of the paths that are not being edited.
            for (const auto& old : berierPathData.Paths)
                if (old.PathId == d.PathId) {
                    d.CtrlPoint = old.CtrlPoint;
                    break;
                }
        }
        rebuilt.Paths.push_back(std::move(d));
    }
    saveMgr->Save(Name, ToJson(rebuilt));
    // Reading back what was just written brings both lists in step with the save before they are
    // shared.
    LoadPaths();
    // Weapons read the edited paths from now on.
    PathHelper::Data = berierPathData;
    engine::Log::Info("BezierPathConfig 保存成功！");
}

}  // namespace Game
