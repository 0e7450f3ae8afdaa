/*
 * Builds the tween that opens a card by driving one value from 0 to 1.
 */
#include "ui/motion/RotateIn.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

engine::Tween RotateIn(engine::Transform& card, float seconds, float fromDegrees) {
    auto set = [&card, fromDegrees](float t) {
        // The x scale doubles as the tween's progress: at 0.25, coming from 80 degrees, z is 60.
        card.localScale.x = t;
        card.localEulerAngles.z = fromDegrees * (1.f - t);
    };
    set(0.f);
    return engine::tween::Float([&card] { return card.localScale.x; }, set, 1.f, seconds)
        .SetFrom(0.f)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(card.GetObject());
}

}  // namespace Game
