/*
 * Scans the bytes once, counting the brackets open outside strings and keeping the highest count.
 */
#include "engine/core/JsonDepth.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With stopAbove 2, the third nested bracket returns 3 at once and the rest goes
            // unread.
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > stopAbove)
                    return stopAbove + 1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers at depth 0 are skipped; a negative count would hide later nesting.
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
