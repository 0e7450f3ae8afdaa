#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Game {

// Bezier curves of the weapon paths: every stored path is 50 samples of a quadratic (three control
// points) or cubic (four) curve.
class BezierCurve {
  public:
    static constexpr int PointNum = 50;

    // (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
    // (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t)t^2 p2 + t^3 p3
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                  engine::Vec3 p3);
    // PointNum samples at t = (i + 1) / PointNum, so the start point itself is not among them and the
    // last sample is the end point. Empty unless there are three or four control points.
    static std::vector<engine::Vec3> Sample(std::span<const engine::Vec3> controlPoints);
};

}  // namespace Game
