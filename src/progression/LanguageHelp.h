#pragma once

#include <array>
#include <string_view>

namespace Game {

// The languages of the Chinese-keyed text service, by their column names.
class LanguageHelp {
  public:
    enum class LangType { CN = 0, EN = 1, JP = 2 };

    static constexpr std::array<std::string_view, 3> LangNames{"CN", "EN", "JP"};

    static std::string_view Name(LangType type);
    // Position of the type's name in LangNames (the entry of a text's list); -1 for no such type.
    static int IndexOf(LangType type);
};

}  // namespace Game
