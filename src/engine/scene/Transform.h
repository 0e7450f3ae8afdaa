#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation about z (degrees) and scale of a scene object, relative to its parent. The
// hierarchy itself lives in SceneObject; this is the 2D affine view of it.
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
    SceneObject& owner_;
};

}  // namespace engine
