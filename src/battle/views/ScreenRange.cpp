/*
 * Fits four screen edges to the screen's width and keeps them centred on the main camera. Start
 * stretches the edges once and then either makes the ring a child of the camera or leaves
 * LateUpdate to copy the camera's position each frame. Each edge's view works out its side from
 * its object name, so those names matter to both classes.
 */
#include "battle/views/ScreenRange.h"

#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void ScreenRange::Start() {
    selfTrans = &GetTransform();
    const float ratio = GameEntry::ScreenRatio;
    for (const char* side : {"Left", "Right"}) {
        // Side edges move outwards by the ratio: at 1.2 an edge at x = -5 goes to -6. Top and
        // bottom, below, are widened instead, from a scale of 10 to 12.
        if (engine::Transform* t = selfTrans->Find(side))
            t->localPosition.x *= ratio;
        else
            engine::Log::Error(std::string("ScreenRange ") + GetObject().Name() + ": no edge " + side);
    }
    for (const char* side : {"Top", "Bottom"}) {
        if (engine::Transform* t = selfTrans->Find(side))
            t->localScale.x *= ratio;
        else
            engine::Log::Error(std::string("ScreenRange ") + GetObject().Name() + ": no edge " + side);
    }
    engine::Camera* cam = engine::Camera::Main();
    followTrans = cam ? &cam->GetTransform() : nullptr;
    if (!followTrans)
        return;
    if (IsCameraChild) {
        selfTrans->SetParent(followTrans, false);
        selfTrans->localPosition = {0.f, 0.f, 0.f};
    }
}

void ScreenRange::LateUpdate() {
    if (IsCameraChild || !followTrans || !selfTrans)
        return;
    const engine::Vec3 cam = followTrans->Position();
    // The ring keeps its own z, so following the camera does not change its depth.
    selfTrans->SetPosition({cam.x, cam.y, selfTrans->Position().z});
}

void ScreenRangeItemView::Init() {
    TriggerView::Init();
    // The base Init has just made the collider a trigger, so this must come after it for Trigger =
    // false to hold.
    if (collider2d)
        collider2d->SetTrigger(Trigger);
    // "Top" has no branch of its own: it gets Up along with every unrecognised name.
    const std::string& name = GetObject().Name();
    if (name == "Bottom")
        TriggerDir = GlobalEnum::SkillTriggerDir::Down;
    else if (name == "Left")
        TriggerDir = GlobalEnum::SkillTriggerDir::Left;
    else if (name == "Right")
        TriggerDir = GlobalEnum::SkillTriggerDir::Right;
    else
        TriggerDir = GlobalEnum::SkillTriggerDir::Up;
}

}  // namespace Game
