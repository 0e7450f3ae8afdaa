#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/Delegate.h"
#include "core/Notify.h"

namespace Game {

// A listener list where each callback appears once. Removing leaves an empty slot so that an
// invocation under way keeps its indices; the slots are compacted after the invocation.
template <class T>
class BaseOneListener {
  public:
    // A callback already listed moves to the end (unless it is the only one); empty callbacks are ignored.
    void Add(const T& action) {
        if (action.Empty()) {
            return;
        }
        auto it = std::find(_list.begin(), _list.end(), action);
        if (it != _list.end()) {
            if (_count == 1) {
                return;
            }
            *it = T{};
            _list.push_back(action);
            return;
        }
        _list.push_back(action);
        ++_count;
    }

    void Remove(const T& action) {
        if (action.Empty()) {
            return;
        }
        auto it = std::find(_list.begin(), _list.end(), action);
        if (it != _list.end()) {
            *it = T{};
            --_count;
        }
    }

    void RemoveAll() {
        _list.clear();
        _count = 0;
    }

    bool Contains(const T& action) const {
        return !action.Empty() && std::find(_list.begin(), _list.end(), action) != _list.end();
    }
    int Count() const { return _count; }

    // Walks the slots, empty ones included.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    std::size_t SlotCount() const { return _list.size(); }

  protected:
    std::vector<T> _list;
    int _count = 0;
};

template <class... Args>
class OneListener : public BaseOneListener<Core::BasicDelegate<Args...>> {
  public:
    // Callbacks added during the call wait for the next one; a throwing callback is logged.
    void Invoke(Args... args) {
        auto& list = this->_list;
        if (this->_count == 0) {
            return;
        }
        const std::size_t before = list.size();
        for (std::size_t i = 0; i < std::min(before, list.size()); ++i) {
            if (list[i].Empty()) {
                continue;
            }
            // A copy: the callback may add to the list and move its slots.
            Core::BasicDelegate<Args...> slot = list[i];
            Core::InvokeGuarded(slot, args...);
        }
        if (static_cast<std::size_t>(this->_count) != list.size()) {
            for (std::size_t i = list.size(); i > 0; --i) {
                if (list[i - 1].Empty()) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
                }
            }
        }
    }
};

}  // namespace Game
