#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"

namespace Game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialise with `static constexpr std::array<EnumEntry<E>, N> entries` listing every value in
// declaration order; EnumUtils works on the enumerations that have one.
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::entries;
};

struct EnumUtils {
    template <TabledEnum E>
    static constexpr int GetCount() {
        return static_cast<int>(EnumTable<E>::entries.size());
    }

    template <TabledEnum E>
    static std::vector<E> GetValues() {
        std::vector<E> values;
        values.reserve(EnumTable<E>::entries.size());
        for (const auto& entry : EnumTable<E>::entries) {
            values.push_back(entry.value);
        }
        return values;
    }

    template <TabledEnum E>
    static constexpr bool IsDefined(E value) {
        for (const auto& entry : EnumTable<E>::entries) {
            if (entry.value == value) {
                return true;
            }
        }
        return false;
    }

    // Empty for a value the enumeration does not define.
    template <TabledEnum E>
    static constexpr std::string_view GetName(E value) {
        for (const auto& entry : EnumTable<E>::entries) {
            if (entry.value == value) {
                return entry.name;
            }
        }
        return {};
    }

    // False, with result 0, when the number is not one of the enumeration's values.
    template <TabledEnum E>
    static bool TryParse(long long value, E& result) {
        for (const auto& entry : EnumTable<E>::entries) {
            if (static_cast<long long>(entry.value) == value) {
                result = entry.value;
                return true;
            }
        }
        result = static_cast<E>(0);
        return false;
    }

    // Accepts a value's name or its number written in decimal.
    template <TabledEnum E>
    static bool TryParse(std::string_view text, E& result) {
        for (const auto& entry : EnumTable<E>::entries) {
            if (entry.name == text) {
                result = entry.value;
                return true;
            }
        }
        long long number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return TryParse<E>(number, result);
        }
        result = static_cast<E>(0);
        return false;
    }

    // As TryParse, but an undefined value is also logged.
    template <TabledEnum E>
    static E Parse(long long value) {
        E result{};
        if (!TryParse<E>(value, result)) {
            engine::Log::Error("EnumUtils.Parse: " + std::to_string(value) + " is not a defined value");
        }
        return result;
    }
    template <TabledEnum E>
    static E Parse(std::string_view text) {
        E result{};
        if (!TryParse<E>(text, result)) {
            engine::Log::Error("EnumUtils.Parse: \"" + std::string(text) + "\" is not a defined value");
        }
        return result;
    }
};

}  // namespace Game
