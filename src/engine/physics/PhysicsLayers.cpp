/*
 * Translates layer numbers to names and back, packs layers into bit masks and builds the starting
 * contact matrix. A layer's number is both its index in kNames and its bit in a mask, so the order
 * of the names must match the constants in PhysicsLayers.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 10> kNames{"Default",        "UI2D",          "DisUI", "Monster",
                                                  "SpecialMonster", "Player",        "Drop",  "CameraRange",
                                                  "Decoration",     "CameraOutRange"};

void Touch(PhysicsLayers::Matrix& m, int a, int b) {
    // Writes both rows so the matrix stays symmetric; with a equal to b both lines set the same
    // bit.
    m[a] |= 1u << b;
    m[b] |= 1u << a;
}

}  // namespace

std::string_view PhysicsLayers::Name(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size()))
        return {};
    return kNames[layer];
}

int PhysicsLayers::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    // Invalid layers are skipped before the shift: {3, 5, 40} gives 0x28.
    for (int l : layers)
        if (Valid(l))
            m |= 1u << l;
    return m;
}

PhysicsLayers::Matrix PhysicsLayers::DefaultMatrix() {
    Matrix m{};
    // Default and the unnamed layers touch everything but the interface layers.
    for (int a = 0; a < kCount; ++a) {
        // Touch's second write also gives named layers such as Player their bits for Default and
        // 10 to 31.
        if (a > CameraOutRange || a == Default)
            for (int b = 0; b < kCount; ++b)
                if (b != UI2D && b != DisUI)
                    Touch(m, a, b);
    }
    for (int b : {Monster, SpecialMonster, Drop, CameraRange, Decoration})
        Touch(m, Player, b);
    Touch(m, Monster, Monster);
    Touch(m, Monster, CameraOutRange);
    Touch(m, SpecialMonster, SpecialMonster);
    return m;
}

}  // namespace engine
