#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation about z (degrees) and scale of a scene object, relative to its parent. The
// hierarchy itself lives in SceneObject; this is the 2D affine view of it.
// World position and rotation are cached. The local fields stay plain fields that callers write, so a
// cache is checked rather than told: each transform remembers the locals and the parent (with the
// parent's stamp) it last saw, and takes a fresh stamp when any of them changed. Asking a child checks
// the chain up to the root by comparing numbers only, and redoes the arithmetic only when a stamp moved,
// exactly as the uncached walk would, so results are bit for bit the same.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& GetObject() const { return owner_; }
    Transform* Parent() const;

    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // only z turns sprites; x and y are kept for callers that store them
    Vec3 localScale{1.f, 1.f, 1.f};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;  // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Unit vectors of the local axes in world space.
    Vec3 Right() const;
    Vec3 Up() const;

    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by path of names separated by "/", relative to this transform.
    Transform* Find(std::string_view path) const;

  private:
    // Brings stamp_ up to date with the locals and the parent chain; returns it.
    uint64_t Stamp() const;

    SceneObject& owner_;
    // What the cache was built from: bitwise copies of the locals, the parent and its stamp.
    mutable Vec3 seenPosition_{};
    mutable float seenAngle_ = 0.f;
    mutable Vec3 seenScale_{1.f, 1.f, 1.f};
    mutable const Transform* seenParent_ = nullptr;
    mutable uint64_t seenParentStamp_ = 0;
    mutable uint64_t stamp_ = 0;  // 0: never checked
    mutable Vec3 worldPosition_{};
    mutable float worldRotation_ = 0.f;
    mutable bool positionValid_ = false;
    mutable bool rotationValid_ = false;
};

}  // namespace engine
