/*
 * Computes world positions, rotations and scales from the local values by walking up the parents
 * on each call, so there is no cached state to keep in step. Setters turn a world value back into
 * a local one through the parent. Changes of parent or sibling order are carried out on the lists
 * in SceneObject and Scene.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Turns from the x axis towards the y axis: {1, 0} by 90 degrees gives about {0, 1}.
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    // Most of the tree is unturned: cos(±0) is 1 and sin(±0) is ±0 exactly, so skipping the calls
    // gives the same bits.
    float c = r == 0.f ? 1.f : std::cos(r);
    float s = r == 0.f ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

// Scale, then turn, then shift, then the same in the parent. With scale 2, angle 90 and position
// (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vec2 turned = Rotate(scaled, localEulerAngles.z);
    Vec3 inParent{turned.x + localPosition.x, turned.y + localPosition.y,
                  local.z * localScale.z + localPosition.z};
    const Transform* p = Parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting at the topmost parent. An axis with scale 0
// cannot be undone and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = Parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec2 d{inParent.x - localPosition.x, inParent.y - localPosition.y};
    Vec2 unturned = Rotate(d, -localEulerAngles.z);
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.f; };
    return {safeDiv(unturned.x, localScale.x), safeDiv(unturned.y, localScale.y),
            safeDiv(inParent.z - localPosition.z, localScale.z)};
}

// localPosition is already in the parent's space, so this transform's own scale and angle play no
// part.
Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
    const Transform* p = Parent();
    return localEulerAngles.z + (p ? p->Rotation() : 0.f);
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = Parent();
    localEulerAngles.z = worldDegrees - (p ? p->Rotation() : 0.f);
}

// Multiplies axis by axis and leaves rotation out of account.
Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    if (!p)
        return localScale;
    Vec3 ps = p->LossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

Vec3 Transform::Right() const {
    Vec2 r = Rotate({1.f, 0.f}, Rotation());
    return {r.x, r.y, 0.f};
}

Vec3 Transform::Up() const {
    Vec2 u = Rotate({0.f, 1.f}, Rotation());
    return {u.x, u.y, 0.f};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? &parent->GetObject() : nullptr;
    if (newParent == owner_.Parent())
        return;
    // Refuse cycles: a parent cannot move under its own descendant.
    for (SceneObject* p = newParent; p; p = p->Parent())
        if (p == &owner_)
            return;
    // The world values must be read before the move, because afterwards they would be worked out
    // through the new parent.
    Vec3 world = Position();
    float rot = Rotation();
    Vec3 scale = LossyScale();
    owner_.SetParentInternal(newParent, -1);
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(rot);
        if (newParent) {
            Vec3 ps = parent->LossyScale();
            // World scale 2 under a parent of scale 4 gives a local 0.5. Where the parent's scale
            // is 0, the world value is kept as the local one.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
            localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        } else {
            localScale = scale;
        }
    }
}

// Counts children marked destroyed as well, until they are removed from the list.
int Transform::ChildCount() const {
    return static_cast<int>(owner_.Children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = owner_.Children();
    if (index < 0 || index >= static_cast<int>(ch.size()))
        return nullptr;
    return &ch[index]->GetTransform();
}

// Gives 0 for an object with neither parent nor scene.
int Transform::SiblingIndex() const {
    if (SceneObject* p = owner_.Parent()) {
        auto& ch = p->Children();
        for (size_t i = 0; i < ch.size(); ++i)
            if (ch[i].get() == &owner_)
                return static_cast<int>(i);
        return -1;
    }
    if (Scene* s = owner_.GetScene())
        return s->RootIndex(owner_);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (SceneObject* p = owner_.Parent()) {
        auto& ch = p->children_;
        auto it = std::find_if(ch.begin(), ch.end(), [&](auto& u) { return u.get() == &owner_; });
        if (it == ch.end())
            return;
        auto self = std::move(*it);
        ch.erase(it);
        // The limit is taken after removal, so index is the final place: moving A to 1 in A, B, C
        // gives B, A, C.
        index = std::clamp(index, 0, static_cast<int>(ch.size()));
        ch.insert(ch.begin() + index, std::move(self));
    } else if (Scene* s = owner_.GetScene()) {
        s->MoveRoot(owner_, index);
    }
}

void Transform::SetAsLastSibling() {
    // For a child, the clamp in SetSiblingIndex brings this large number down to the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = owner_.FindChild(path);
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace engine
