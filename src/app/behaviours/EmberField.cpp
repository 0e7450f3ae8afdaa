#include "app/behaviours/EmberField.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Game {
namespace {

constexpr float kSlowest = 0.025f;  // a screen height in 40 s
constexpr float kSpeedSteps = 0.012f;
constexpr float kSway = 0.006f;  // of the screen width
constexpr float kTop = 1.04f;    // fully out of sight before it wraps
constexpr float kBottom = -0.04f;

}  // namespace

void EmberField::Attach(engine::SceneObject* container) {
    embers_.clear();
    if (!container)
        return;
    int index = 0;
    for (const auto& child : container->Children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect)
            continue;
        // Speeds and phases from the index alone: the same scene always moves the same way.
        Ember e;
        e.rect = rect;
        e.baseX = rect->anchorMin.x;
        e.y = rect->anchorMin.y;
        e.speed = kSlowest + kSpeedSteps * static_cast<float>(index % 4);
        e.phase = 1.7f * static_cast<float>(index);
        embers_.push_back(e);
        ++index;
    }
}

void EmberField::Tick(float deltaSeconds) {
    if (deltaSeconds <= 0.f)
        return;
    time_ += deltaSeconds;
    for (Ember& e : embers_) {
        engine::RectTransform* rect = e.rect.Get();
        if (!rect)
            continue;
        e.y += e.speed * deltaSeconds;
        if (e.y > kTop)
            e.y = kBottom;
        float x = e.baseX + kSway * std::sin(time_ * 1.3f + e.phase);
        rect->anchorMin = rect->anchorMax = {x, e.y};
    }
}

}  // namespace Game
