#pragma once

#include <cmath>

#include "core/Tools.h"
#include "engine/core/Math.h"

namespace Game {

// A heading between -90 and 90 degrees: atan(u / w) with u and w drawn from -1 to 1, so headings near
// straight left or right come up more often than near up or down.
inline float RandomHeading() {
    const float u = Tools::RandomFloat(-1.f, 1.f);
    const float w = Tools::RandomFloat(-1.f, 1.f);
    if (w == 0.f)
        return u > 0.f ? 90.f : u < 0.f ? -90.f : 0.f;
    return std::atan(u / w) * engine::kRad2Deg;
}

}  // namespace Game
