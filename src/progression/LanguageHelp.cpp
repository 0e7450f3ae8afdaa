/*
 * Turns a language value into its column name and its position in the name list; IndexOf goes
 * through Name, so both turn down the same out-of-range values.
 */
#include "progression/LanguageHelp.h"

namespace Game {

std::string_view LanguageHelp::Name(LangType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(LangNames.size()) ? LangNames[static_cast<size_t>(i)]
                                                            : std::string_view();
}

int LanguageHelp::IndexOf(LangType type) {
    std::string_view name = Name(type);
    for (size_t i = 0; i < LangNames.size(); ++i)
        if (!name.empty() && LangNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace Game
