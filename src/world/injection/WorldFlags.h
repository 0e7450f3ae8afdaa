#pragma once

#include <concepts>

namespace Injection {

// Class markers read by GameWorld::Create<T>() at compile time. A class states them as
// `static constexpr Injection::WorldFlags kWorldFlags = ...;` and subclasses inherit them.
enum class WorldFlags : unsigned {
    None = 0,
    Single = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    FixedUpdate = 1u << 3,
    Awake = 1u << 4,
    Start = 1u << 5,
    Entity = 1u << 6,
    DontDestroyOnLoadScene = 1u << 7,
};

constexpr WorldFlags operator|(WorldFlags a, WorldFlags b) {
    return static_cast<WorldFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(WorldFlags set, WorldFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}
// The call markers: any of them lets the world create a class.
constexpr WorldFlags kCallFlags = WorldFlags::Update | WorldFlags::LateUpdate | WorldFlags::FixedUpdate |
                                  WorldFlags::Awake | WorldFlags::Start;

template <class T>
concept HasWorldFlags = requires {
    { T::kWorldFlags } -> std::convertible_to<WorldFlags>;
};

template <class T>
constexpr WorldFlags FlagsOf() {
    if constexpr (HasWorldFlags<T>)
        return T::kWorldFlags;
    else
        return WorldFlags::None;
}

}  // namespace Injection
