#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// The project's collision layers (SceneObject::layer) and the matrix of which layers touch which.
// Layers 10..31 have no name and behave like Default.
struct PhysicsLayers {
    static constexpr int kCount = 32;

    static constexpr int Default = 0;
    static constexpr int UI2D = 1;
    static constexpr int DisUI = 2;
    static constexpr int Monster = 3;
    static constexpr int SpecialMonster = 4;
    static constexpr int Player = 5;
    static constexpr int Drop = 6;
    static constexpr int CameraRange = 7;
    static constexpr int Decoration = 8;
    static constexpr int CameraOutRange = 9;

    // "" for a layer without a name or out of range.
    static std::string_view Name(int layer);
    // -1 for an unknown name.
    static int FromName(std::string_view name);
    static uint32_t Mask(std::initializer_list<int> layers);
    static constexpr bool Valid(int layer) { return layer >= 0 && layer < kCount; }

    // Bit b of row a is set when layer a touches layer b; the rows are symmetric.
    using Matrix = std::array<uint32_t, kCount>;
    // The battle's matrix: the interface layers touch nothing; the hero's layer (which its weapons
    // share) touches monsters, drops, the inner screen ring and decorations; ordinary monsters crowd
    // each other and meet the outer ring; formation monsters only meet the hero and each other.
    static Matrix DefaultMatrix();
};

}  // namespace engine
