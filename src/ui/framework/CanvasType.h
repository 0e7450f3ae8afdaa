#pragma once

namespace Game {

// Where a panel view hangs: shown panels under the UI2D root on layer "UI2D", hidden ones under the
// DisUI root on layer "DisUI".
enum class CanvasType { UI2D = 0, DisUI = 1 };

}  // namespace Game
