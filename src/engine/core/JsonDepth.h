#pragma once

#include <string_view>

namespace engine {

// How deeply the arrays and objects of a JSON text nest, found by one pass over the bytes (strings
// skipped) without parsing. Readers call it before handing a file to nlohmann, whose writer and
// destructor recurse per level, so that a hostile file nested 100,000 deep is refused, not followed.
// The scan stops once the depth passes `stopAbove` and returns stopAbove + 1. Broken JSON gives
// some depth too; the parser reports the breakage itself.
int JsonNestingDepth(std::string_view text, int stopAbove);

}  // namespace engine
