#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Game {

namespace detail {
template <class T>
bool EraseFirst(std::vector<T>& items, const T& value) {
    auto it = std::find(items.begin(), items.end(), value);
    if (it == items.end()) {
        return false;
    }
    items.erase(it);
    return true;
}
}  // namespace detail

// Key → list of values. Keys iterate in the order they first appeared (callers walk them and the order
// shows), values in the order they were added.
template <class K, class V>
class UnOrderMultiMap {
  public:
    void Add(const K& key, const V& value) {
        auto [it, inserted] = map_.try_emplace(key);
        if (inserted) {
            keys_.push_back(key);
        }
        it->second.push_back(value);
    }

    // Removes the first occurrence; a key whose list becomes empty goes away.
    bool Remove(const K& key, const V& value) {
        auto it = map_.find(key);
        if (it == map_.end() || !detail::EraseFirst(it->second, value)) {
            return false;
        }
        if (it->second.empty()) {
            map_.erase(it);
            detail::EraseFirst(keys_, key);
        }
        return true;
    }

    // A copy of the key's values (empty for an unknown key).
    std::vector<V> GetAll(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? std::vector<V>{} : it->second;
    }

    // The key's list itself, or null.
    std::vector<V>* operator[](const K& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const std::vector<V>* operator[](const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    std::optional<V> GetOne(const K& key) const {
        auto it = map_.find(key);
        if (it == map_.end() || it->second.empty()) {
            return std::nullopt;
        }
        return it->second.front();
    }

    bool Contains(const K& key, const V& value) const {
        auto it = map_.find(key);
        return it != map_.end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
    }
    bool ContainsKey(const K& key) const { return map_.contains(key); }

    const std::vector<K>& Keys() const { return keys_; }
    std::size_t KeyCount() const { return keys_.size(); }
    void Clear() {
        map_.clear();
        keys_.clear();
    }

  private:
    std::unordered_map<K, std::vector<V>> map_;
    std::vector<K> keys_;
};

// Key → set of values. Keys and each key's values iterate in insertion order.
template <class K, class V>
class UnOrderMultiMapSet {
  public:
    using Set = std::vector<V>;  // unique values, insertion order

    // False if the key already holds the value.
    bool Add(const K& key, const V& value) {
        auto [it, inserted] = map_.try_emplace(key);
        if (inserted) {
            keys_.push_back(key);
        }
        if (std::find(it->second.begin(), it->second.end(), value) != it->second.end()) {
            return false;
        }
        it->second.push_back(value);
        ++count_;
        return true;
    }

    // A key whose set becomes empty goes away.
    bool Remove(const K& key, const V& value) {
        auto it = map_.find(key);
        if (it == map_.end() || !detail::EraseFirst(it->second, value)) {
            return false;
        }
        --count_;
        if (it->second.empty()) {
            map_.erase(it);
            detail::EraseFirst(keys_, key);
        }
        return true;
    }

    bool Contains(const K& key, const V& value) const {
        auto it = map_.find(key);
        return it != map_.end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
    }

    // The key's set, or an empty one that is not stored.
    const Set& operator[](const K& key) const {
        static const Set kEmpty;
        auto it = map_.find(key);
        return it == map_.end() ? kEmpty : it->second;
    }

    const std::unordered_map<K, Set>& GetDictionary() const { return map_; }
    const std::vector<K>& Keys() const { return keys_; }
    // Values over all keys.
    std::size_t Count() const { return count_; }
    void Clear() {
        map_.clear();
        keys_.clear();
        count_ = 0;
    }

  private:
    std::unordered_map<K, Set> map_;
    std::vector<K> keys_;
    std::size_t count_ = 0;
};

}  // namespace Game
