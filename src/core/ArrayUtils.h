/*
 * Static helpers that append to or remove from a vector the caller owns, with the two removers
 * telling by their bool whether an element went.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace Game::Utilities {

struct ArrayUtils {
    template <class T>
    static void Add(std::vector<T>& items, T item) {
        items.push_back(std::move(item));
    }

    template <class T>
    static void AddRange(std::vector<T>& items, const std::vector<T>& more) {
        // more must be a different vector from items, because insert may not read from the vector
        // it is growing.
        items.insert(items.end(), more.begin(), more.end());
    }

    // Removes the first equal element; false if there is none.
    template <class T>
    static bool Remove(std::vector<T>& items, const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) {
            return false;
        }
        items.erase(it);
        return true;
    }

    // With three items, index 3 or -1 is logged and leaves the vector unchanged; a valid index
    // moves the later elements down one place.
    template <class T>
    static bool RemoveAt(std::vector<T>& items, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            engine::Log::Error("ArrayUtils.RemoveAt: index " + std::to_string(index) + " is outside [0, " +
                               std::to_string(items.size()) + ")");
            return false;
        }
        items.erase(items.begin() + index);
        return true;
    }
};

}  // namespace Game::Utilities
