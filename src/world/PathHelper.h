#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Game {

struct BerierPathItemData {
    int PathId = 0;
    std::vector<engine::Vec3> PathPoint;
    std::vector<engine::Vec3> CtrlPoint;
};

struct BerierPathData {
    std::vector<BerierPathItemData> Paths;
};

// The Bezier flight paths of the text asset "BezierPathConfig", read once on first use.
class PathHelper {
  public:
    static std::optional<BerierPathData> Data;
    // Reads the paths unless they are read already; a missing or broken file leaves none (logged).
    static void Init();
    // Parses the file's JSON text; none (logged) when it is not a path list.
    static std::optional<BerierPathData> Parse(const std::string& text);
    // The first path with that id, or none.
    static const BerierPathItemData* GetPathItemData(int pathId);
};

}  // namespace Game
