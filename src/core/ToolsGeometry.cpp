/*
 * Computes spawn-style point lists around a centre or the camera view, plus a few plane tests on x
 * and y. The formation functions work without shared state, return an empty list for a count of
 * zero or less and put their points at z = 0. InRect is built on the sign of GetCross, while
 * GetAngle works from dot products and a cross product.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/Tools.h"
#include "engine/log/Log.h"

namespace Game {

std::vector<engine::Vec3> Tools::GetHeart(engine::Vec3 center, int count, float xMax, float yMax, float y1,
                                          float y2, float y3) {
    std::vector<engine::Vec3> points;
    if (count <= 0) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Starting with 2.0 keeps the division in floating point. With count 4 the angles are 0,
        // 90, 180 and 270 degrees, so the x offsets are 0, xMax, 0 and -xMax; the full turn is
        // left out because it would repeat the first point.
        double t = 2.0 * std::numbers::pi * i / count;
        double s = std::sin(t);
        double x = center.x + xMax * s * s * s;
        double y = center.y +
                   yMax * (y1 * std::cos(t) - y2 * std::cos(2 * t) - y3 * std::cos(3 * t) - std::cos(4 * t));
        points.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.f);
    }
    return points;
}

std::vector<engine::Vec3> Tools::GetDiagonal(int count, float radius, engine::Vec2 cameraPos,
                                             float screenRatio) {
    std::vector<engine::Vec3> points;
    if (count <= 0) {
        return points;
    }
    // The corner is moved out by radius and the scatter is at most radius, so a point ends up
    // between 0 and 2 * radius beyond each of the two edges.
    const float cornerX = cameraPos.x - screenRatio * kHalfViewWidth - radius;
    const float cornerY = cameraPos.y + kHalfViewHeight + radius;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float x = cornerX + RandomFloat(-radius, radius);
        float y = cornerY + RandomFloat(-radius, radius);
        points.emplace_back(x, y, 0.f);
    }
    return points;
}

std::vector<engine::Vec3> Tools::GetTopAndDown(int count, int lineCount, float verticalDis,
                                               engine::Vec2 cameraPos, float screenRatio) {
    std::vector<engine::Vec3> points;
    if (count <= 0) {
        return points;
    }
    if (lineCount <= 0) {
        engine::Log::Error("Tools.GetTopAndDown: column count " + std::to_string(lineCount) +
                           " is not positive");
        return points;
    }
    const float halfWidth = screenRatio * kHalfViewWidth;
    // Dividing by lineCount + 1 leaves one step free at both sides: three columns stand at 1/4,
    // 2/4 and 3/4 of the view width.
    const float columnStep = 2.f * halfWidth / static_cast<float>(lineCount + 1);
    // Fewer points than columns: one point per column from the left.
    const int perColumn = std::max(1, count / lineCount);
    // Ten points in three columns give perColumn 3 and heights 3, 3 and 4. The last column is
    // asked for only once a point has reached it, so its height is at least 1.
    auto rowsIn = [&](int column) {
        return column == lineCount - 1 ? count - column * perColumn : perColumn;
    };

    points.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        // The cap sends the remainder to the last column: of ten points in three columns, j = 9
        // would be column 3, becomes column 2 and gets row 9 - 6 = 3.
        const int column = std::min(j / perColumn, lineCount - 1);
        const int row = j - column * perColumn;
        const float x = cameraPos.x - halfWidth + columnStep * static_cast<float>(column + 1);
        // Odd columns start as far below the bottom edge as they are tall, so they end just under it.
        const float startY = column % 2 == 0 ? cameraPos.y + kHalfViewHeight
                                             : cameraPos.y - kHalfViewHeight -
                                                   static_cast<float>(rowsIn(column)) * verticalDis;
        points.emplace_back(x, startY + static_cast<float>(row) * verticalDis, 0.f);
    }
    return points;
}

float Tools::GetAngle(engine::Vec3 point1, engine::Vec3 point2) {
    const engine::Vec3 v = (point1 - point2).Normalized();
    if (v == engine::Vec3{}) {
        return 0.f;
    }
    const engine::Vec3 up{0.f, 1.f, 0.f};
    const engine::Vec3 down{0.f, -1.f, 0.f};
    // Rounding can push a unit dot product just past ±1, where acos is NaN.
    auto angleTo = [&](engine::Vec3 axis) {
        return std::acos(std::clamp(engine::Vec3::Dot(v, axis), -1.f, 1.f)) * engine::kRad2Deg;
    };
    // This z equals v.x, so the test picks directions pointing left. They are measured from up and
    // give 0 to 180; the others are measured from down and shifted by 180. Left gives 90, down
    // 180, right 270, and straight up 360 rather than 0.
    if (engine::Vec3::Cross(v, up).z < 0.f) {
        return angleTo(up);
    }
    return angleTo(down) + 180.f;
}

// Uses x and y only. The result is positive when p lies left of the line from p1 to p2, negative
// on its right and 0 on the line.
float Tools::GetCross(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p) {
    const engine::Vec3 a = p1 - p2;
    const engine::Vec3 b = p1 - p;
    return a.x * b.y - a.y * b.x;
}

bool Tools::InRect(engine::Vec3 center, float height, float width, engine::Vec3 point) {
    const float left = center.x - width / 2.f;
    const float right = center.x + width / 2.f;
    const float top = center.y + height / 2.f;
    const float bottom = center.y - height / 2.f;
    const engine::Vec3 a{left, top, 0.f};
    const engine::Vec3 b{left, bottom, 0.f};
    const engine::Vec3 c{right, bottom, 0.f};
    const engine::Vec3 d{right, top, 0.f};
    // The corners run counterclockwise, so opposite edges point opposite ways. A point between two
    // parallel edges has the same sign for both and a product above 0; beyond either edge the
    // signs differ, and on an edge the product is 0.
    return GetCross(a, b, point) * GetCross(c, d, point) >= 0.f &&
           GetCross(b, c, point) * GetCross(d, a, point) >= 0.f;
}

}  // namespace Game
