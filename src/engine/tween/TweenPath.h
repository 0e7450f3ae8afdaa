#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
    Linear,      // straight segments through the points
    CatmullRom,  // a smooth curve through the points
};

// A path through points, walked by distance so a tween along it moves at an even speed.
class PathCurve {
  public:
    PathCurve() = default;
    PathCurve(const std::vector<Vec3>& points, PathType type);

    float Length() const { return length_; }
    bool Empty() const { return samples_.empty(); }
    // The point at fraction `t` of the length (clamped to 0..1); the origin for an empty path.
    Vec3 PointAt(float t) const;
    // Unit direction of travel at fraction `t`; zero where the path does not move.
    Vec3 DirectionAt(float t) const;

  private:
    size_t SegmentAt(float distance) const;

    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;  // distance from the start to each sample
    float length_ = 0.f;
};

// Subdivisions per Catmull-Rom segment: enough that the even-speed walk looks even at phone sizes.
inline constexpr int kCatmullRomSteps = 16;

}  // namespace engine
