#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "world/PathHelper.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Game {

class SaveMgr;

// The sampled copy of one path.
struct BerierPathItem {
    int PathId = 0;
    std::vector<engine::Vec3> PathPoint;
};

// The path design tool: its (up to four) children are the control points of the path being edited.
// In editor mode the curve through them is sampled and drawn live; otherwise the stored samples of
// the current path are drawn. Saving writes every path to the local save under Name.
class Bezier : public engine::Component {
  public:
    static constexpr const char* Name = "BezierPathConfig";
    static constexpr int PointNum = 50;
    static constexpr int kMaxControlPoints = 4;
    static constexpr int kLineOrder = 100;

    void Start() override;
    void Update() override;

    // Reads the control points and, in editor mode, samples the curve through them.
    void UpdateData();
    void DrawCurve();
    // Puts the control points back where the current path stored them.
    void ResetCtrlPos();
    // Stores the live curve as the current path (or, with `del`, drops the current path) and writes all.
    void Save(bool del);
    // Reads the paths: the saved edit if there is one, else the shipped asset.
    void LoadPaths();

    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                  engine::Vec3 p3);

    void SetSaveMgr(SaveMgr* mgr) { saveMgr = mgr; }
    engine::LineRenderer* Line() const { return lineRenderer; }

    std::vector<engine::Transform*> ControlPoints;
    std::vector<engine::Vec3> controlPointsV3;
    int layerOrder = 7;  // the Effect sorting layer
    std::vector<engine::Vec3> Points;
    int CurPointIndex = 0;  // index of the edited path in the list
    std::vector<BerierPathItem> PathDataArray;
    BerierPathData berierPathData;
    bool Editor = false;

  private:
    void FindControlPoints();

    engine::LineRenderer* lineRenderer = nullptr;
    SaveMgr* saveMgr = nullptr;
};

}  // namespace Game
