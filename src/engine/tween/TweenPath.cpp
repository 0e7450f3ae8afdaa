/*
 * Turns a list of points into samples with running distances, then answers queries by distance
 * instead of by point index. The constructor fills both arrays in step and takes the last distance
 * as the length. PointAt and DirectionAt scale `t` by that length and let SegmentAt find the
 * segment to read.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet exactly; p0 and p3 only shape
// the bend.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

}  // namespace

PathCurve::PathCurve(const std::vector<Vec3>& points, PathType type) {
    if (points.empty())
        return;
    if (type == PathType::Linear || points.size() < 3) {
        samples_ = points;
    } else {
        // The ends are mirrored so the curve leaves the first point and reaches the last one smoothly.
        size_t n = points.size();
        samples_.push_back(points.front());
        for (size_t i = 0; i + 1 < n; ++i) {
            Vec3 p0 = i == 0 ? points[0] * 2.f - points[1] : points[i - 1];
            Vec3 p3 = i + 2 < n ? points[i + 2] : points[n - 1] * 2.f - points[n - 2];
            // Starts at 1 because step 0 would repeat the sample that ended the previous segment.
            // Four points give 1 + 3 * 16 = 49 samples.
            for (int s = 1; s <= kCatmullRomSteps; ++s)
                samples_.push_back(
                    CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / kCatmullRomSteps));
        }
    }
    cumulative_.assign(samples_.size(), 0.f);
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Vec3::Distance(samples_[i - 1], samples_[i]);
    length_ = cumulative_.back();
}

// Needs at least two samples. The search skips index 0, so the result is at least 1 and callers
// can read the sample before it.
size_t PathCurve::SegmentAt(float distance) const {
    // First sample at or past the distance; the segment ends there.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), distance);
    if (it == cumulative_.end())
        return cumulative_.size() - 1;
    return static_cast<size_t>(it - cumulative_.begin());
}

Vec3 PathCurve::PointAt(float t) const {
    if (samples_.empty())
        return {};
    if (samples_.size() == 1 || length_ <= 0.f)
        return samples_.front();
    float d = std::clamp(t, 0.f, 1.f) * length_;
    size_t end = SegmentAt(d);
    float segment = cumulative_[end] - cumulative_[end - 1];
    // With distances 0, 4, 10 and t = 0.7, d is 7, `end` is 2 and f is (7 - 4) / 6 = 0.5. A
    // zero-length segment takes its end point, avoiding a division by zero.
    float f = segment > 0.f ? (d - cumulative_[end - 1]) / segment : 1.f;
    return samples_[end - 1] + (samples_[end] - samples_[end - 1]) * f;
}

Vec3 PathCurve::DirectionAt(float t) const {
    if (samples_.size() < 2 || length_ <= 0.f)
        return {};
    float d = std::clamp(t, 0.f, 1.f) * length_;
    // Exactly on a corner this picks the segment arriving there, not the one leaving.
    size_t end = SegmentAt(d);
    // Zero-length segments (repeated points) have no direction: look further along, then back.
    for (size_t i = end; i < samples_.size(); ++i) {
        Vec3 dir = samples_[i] - samples_[i - 1];
        if (dir.Length() > 1e-6f)
            return dir.Normalized();
    }
    for (size_t i = end; i > 0; --i) {
        Vec3 dir = samples_[i] - samples_[i - 1];
        if (dir.Length() > 1e-6f)
            return dir.Normalized();
    }
    return {};
}

}  // namespace engine
