/*
 * Evaluates quadratic and cubic Bezier curves as weighted sums of their control points and samples
 * them into a list. The two overloads are told apart by the number of points, so the three-point
 * one is quadratic despite its name.
 */
#include "ui/motion/BezierCurve.h"

namespace Game {

engine::Vec3 BezierCurve::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                    engine::Vec3 p2) {
    const float u = 1.f - t;
    return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

engine::Vec3 BezierCurve::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                    engine::Vec3 p2, engine::Vec3 p3) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

std::vector<engine::Vec3> BezierCurve::Sample(std::span<const engine::Vec3> cp) {
    std::vector<engine::Vec3> points;
    if (cp.size() != 3 && cp.size() != 4)
        return points;
    points.reserve(PointNum);
    for (int i = 0; i < PointNum; ++i) {
        // The steps are even in t, not in distance: i = 0 gives 0.02, i = 24 gives 0.5.
        const float t = static_cast<float>(i + 1) / static_cast<float>(PointNum);
        points.push_back(cp.size() == 3 ? CalculateCubicBezierPoint(t, cp[0], cp[1], cp[2])
                                        : CalculateCubicBezierPoint(t, cp[0], cp[1], cp[2], cp[3]));
    }
    return points;
}

}  // namespace Game
