/*
 * Drives two small components by frame time: one keeps turning its object, the other counts up and
 * destroys its object once.
 */
#include "battle/views/SmallComps.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void RotateComp::Update() {
    GetTransform().localEulerAngles += RotateV3 * (Speed * engine::Engine::Get().DeltaTime());
}

void DelayDisable::Update() {
    if (done_)
        return;
    elapsed_ += engine::Engine::Get().DeltaTime();
    if (elapsed_ < DelayDisableTime)
        return;
    // Set so that a later Update cannot ask for the destruction again.
    done_ = true;
    engine::SceneObject::Destroy(GetObject());
}

}  // namespace Game
