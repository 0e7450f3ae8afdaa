/*
 * Converts values through a recursive pair, ToJson and FromJson, which choose a branch at compile
 * time from the type. For a record or table row they hand a Writer or Reader to its member
 * listing, and that visitor calls back into the pair for each member. Writing uses ordered_json to
 * keep the listing order; reading takes plain json, since members are looked up by name. One Notes
 * list is passed down through the whole read, along with a path that grows at each level.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Profile records to JSON and back, by member name in declaration order.
//
// A record lists its members once in a static VisitMembers(self, visitor):
//   v("RoleId", self.RoleId);                     a public field
//   v.Property("CurLevel", self.curLevel, set);  a property: the field is written, `set` applies the read
//                                                value after every field has been read
//   v.ReadOnly("IsMaxLevel", self.IsMaxLevel()); written, ignored on reading
// Table rows copied into a record are visited through their own VisitColumns.
//
// Reading is tolerant: a missing key keeps the member's default, an unknown key is ignored and a value
// of the wrong type keeps the default and leaves a note naming the member. Nothing throws.
namespace Game::RecordIO {

using Notes = std::vector<std::string>;

// For a type without the constant, such as int, the substitution fails and the concept is simply
// false, so any type can be tested.
template <class T>
concept Record = T::kProfileRecord;

// Checks visiting a const row only; FromJson also calls VisitColumns on a mutable row so that the
// Reader can assign the columns.
template <class T>
concept TableRow = requires(const T& row) {
    row.VisitColumns([](std::string_view, const auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Matches only maps keyed by int. A map with another key type reaches the static_assert at the end
// of FromJson.
template <class T>
struct IsIntMap : std::false_type {};
template <class T>
struct IsIntMap<std::map<int, T>> : std::true_type {};

// ---- writing ----

template <class T>
nlohmann::ordered_json ToJson(const T& value);

// Fills an object owned by the caller, which must outlive the writer.
class Writer {
  public:
    explicit Writer(nlohmann::ordered_json& out) : out_(out) {}
    template <class T>
    void operator()(std::string_view name, const T& value) {
        out_[std::string(name)] = ToJson(value);
    }
    // The setter is taken but never called. With a generic lambda such as [&self](auto level), the
    // body is then never instantiated, so the listing compiles even though self is const while
    // writing.
    template <class T, class Set>
    void Property(std::string_view name, const T& value, Set&&) {
        (*this)(name, value);
    }
    template <class T>
    void ReadOnly(std::string_view name, const T& value) {
        (*this)(name, value);
    }

  private:
    nlohmann::ordered_json& out_;
};

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    if constexpr (Record<T>) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        Writer w(out);
        T::VisitMembers(value, w);
        return out;
    } else if constexpr (TableRow<T>) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        Writer w(out);
        value.VisitColumns(w);
        return out;
    } else if constexpr (IsVector<T>::value) {
        // Starting from an explicit array makes an empty vector come out as [] instead of null,
        // which FromJson would refuse.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : value)
            out.push_back(ToJson(item));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (IsIntMap<T>::value) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, item] : value)
            out[std::to_string(key)] = ToJson(item);
        return out;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else {
        return nlohmann::ordered_json(value);
    }
}

// ---- reading ----

template <class T>
bool FromJson(const nlohmann::json& j, T& out, Notes& notes, const std::string& path);

// Assigns members from one JSON object. It keeps references to the object and the notes, and
// property values wait in deferred_ until Finish is called.
class Reader {
  public:
    Reader(const nlohmann::json& in, Notes& notes, std::string path)
        : in_(in), notes_(notes), path_(std::move(path)) {}
    template <class T>
    void operator()(std::string_view name, T& value) {
        auto it = in_.find(name);
        if (it == in_.end())
            return;
        // Read into a fresh value so that a refused one leaves the member untouched. A nested
        // record therefore starts from its own defaults, not from what the member held before.
        T read{};
        if (FromJson(*it, read, notes_, Child(name)))
            value = std::move(read);
    }
    // Queues the value instead of assigning the field. With CurLevel 7 listed before MaxLevel 5,
    // as in TalentItemInfo, calling the setter at once would clamp against the initial maximum 0
    // and give 0; deferred, it gives 5.
    template <class T, class Set>
    void Property(std::string_view name, T&, Set&& set) {
        auto it = in_.find(name);
        if (it == in_.end())
            return;
        T read{};
        if (FromJson(*it, read, notes_, Child(name)))
            deferred_.push_back([read, set = std::forward<Set>(set)]() mutable { set(read); });
    }
    template <class T>
    void ReadOnly(std::string_view, const T&) {}
    // Properties go through their setters once every field is in (a level is clamped to its maximum).
    void Finish() {
        for (auto& apply : deferred_)
            apply();
        deferred_.clear();
    }

  private:
    // Builds the location shown in notes, such as RoleInfos[2].MaxLevel; the top level has an
    // empty path and gets no leading dot.
    std::string Child(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    const nlohmann::json& in_;
    Notes& notes_;
    std::string path_;
    std::vector<std::function<void()>> deferred_;
};

// Always returns false so that a caller can note the mismatch and fail in one statement.
inline bool Refuse(Notes& notes, const std::string& path, std::string_view expected,
                   const nlohmann::json& j) {
    notes.push_back(path + ": expected " + std::string(expected) + ", found " + j.type_name() +
                    "; default kept");
    return false;
}

// False means that a note was added and out is unchanged. A record or list returns true once its
// outer JSON type fits, even if members or entries inside were refused.
template <class T>
bool FromJson(const nlohmann::json& j, T& out, Notes& notes, const std::string& path) {
    if constexpr (Record<T> || TableRow<T>) {
        if (!j.is_object())
            return Refuse(notes, path, "an object", j);
        Reader r(j, notes, path);
        if constexpr (Record<T>)
            T::VisitMembers(out, r);
        else
            out.VisitColumns(r);
        // Must run before returning: the queued setters may refer to out, which the caller can
        // move from afterwards.
        r.Finish();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            return Refuse(notes, path, "an array", j);
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            // A broken entry is left out; the rest of the list is kept.
            if (FromJson(j[i], item, notes, path + "[" + std::to_string(i) + "]"))
                out.push_back(std::move(item));
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type item{};
        if (!FromJson(j, item, notes, path))
            return false;
        out = std::move(item);
        return true;
    } else if constexpr (IsIntMap<T>::value) {
        if (!j.is_object())
            return Refuse(notes, path, "an object", j);
        out.clear();
        for (const auto& [key, value] : j.items()) {
            int id = 0;
            try {
                std::size_t used = 0;
                // stoi stops at the first non-digit, so "12ab" gives 12 with used at 2 of 4
                // characters and is rejected below. Keys without a number or beyond int make stoi
                // throw and end in the same handler.
                id = std::stoi(key, &used);
                if (used != key.size())
                    throw std::invalid_argument(key);
            } catch (const std::exception&) {
                notes.push_back(path + ": key \"" + key + "\" is not a number; entry left out");
                continue;
            }
            typename T::mapped_type item{};
            // Different keys can give one id: "02" and "2" both mean 2, and the later one visited
            // replaces the earlier.
            if (FromJson(value, item, notes, path + "." + key))
                out[id] = std::move(item);
        }
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch has to precede the integral one because bool counts as an integral type. The
        // numbers 0 and 1 are refused here.
        if (!j.is_boolean())
            return Refuse(notes, path, "true or false", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            return Refuse(notes, path, "a text", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            return Refuse(notes, path, "a number", j);
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        using I = typename Int::type;
        // Judged by how the number is written: 3 passes, while 3.0 is a floating-point value and
        // is refused.
        if (!j.is_number_integer())
            return Refuse(notes, path, "a whole number", j);
        // Read wide, then check the range: a huge number must not wrap into a plausible one.
        const bool negative = j.is_number_unsigned() ? false : j.get<std::int64_t>() < 0;
        // Negative values are compared as signed with the minimum, the rest as unsigned with the
        // maximum. For a 32-bit int, 3000000000 exceeds 2147483647 and is refused; for an unsigned
        // type the minimum is 0, so every negative is refused.
        if (negative ? j.get<std::int64_t>() < static_cast<std::int64_t>(std::numeric_limits<I>::min())
                     : j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            notes.push_back(path + ": " + j.dump() + " is out of range; default kept");
            return false;
        }
        // For an enum only the range of the underlying type has been checked, so a number that
        // matches no enumerator is still stored.
        out = static_cast<T>(negative ? static_cast<I>(j.get<std::int64_t>())
                                      : static_cast<I>(j.get<std::uint64_t>()));
        return true;
    } else {
        // The condition depends on T, so it fails only when an unsupported type actually reaches
        // this branch.
        static_assert(sizeof(T) == 0, "no JSON reading for this member type");
    }
}

// Two table rows hold the same columns.
template <class Row>
bool SameRow(const Row& a, const Row& b) {
    // Only columns listed in VisitColumns count. Each call builds two JSON documents, which is
    // costly in a tight loop.
    return ToJson(a) == ToJson(b);
}

}  // namespace Game::RecordIO
