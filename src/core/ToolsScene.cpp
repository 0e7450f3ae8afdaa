/*
 * Places transforms under parents, changes single position axes and creates named objects.
 */
#include "core/Tools.h"

namespace Game {

void Tools::SetParent(engine::Transform& child, engine::Transform* parent, bool isFirstChild) {
    // Parenting comes first, so the scale and the sibling position set afterwards apply under the
    // new parent.
    SetParentKeepScale(child, parent);
    child.localScale = {1.f, 1.f, 1.f};
    if (isFirstChild)
        child.SetAsFirstSibling();
}

void Tools::SetParentKeepScale(engine::Transform& child, engine::Transform* parent) {
    child.SetParent(parent, false);
    // Written after the parent is set, so the zeros are relative to the new parent.
    child.localPosition = {};
    child.localEulerAngles = {};
}

void Tools::positionX(engine::Transform& t, float x) {
    // Position is read and written as a whole, so the other two axes keep their values.
    engine::Vec3 p = t.Position();
    p.x = x;
    t.SetPosition(p);
}

void Tools::positionY(engine::Transform& t, float y) {
    engine::Vec3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}

void Tools::positionZ(engine::Transform& t, float z) {
    engine::Vec3 p = t.Position();
    p.z = z;
    t.SetPosition(p);
}

engine::Transform& Tools::NewTransform(std::string name) {
    return engine::SceneObject::Create(std::move(name)).GetTransform();
}

}  // namespace Game
