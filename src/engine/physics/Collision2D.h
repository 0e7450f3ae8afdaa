#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// What a solid contact hands to OnCollisionEnter2D/Stay2D/Exit2D of the components on one side.
// `collider` is the other side, `otherCollider` this one. Exits carry no points.
// The normal and points come from Box2D's world manifold, which costs a search of the body's contacts:
// they are worked out on the first ask during the callback, and a copy carries them worked out.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other side's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body, if it has one
    Vec2 relativeVelocity;                  // the other side's velocity minus this side's

    Collision2D() = default;
    Collision2D(const Collision2D& o);
    Collision2D& operator=(const Collision2D& o);

    Vec2 Normal() const;  // from this side towards the other
    int PointCount() const;
    Vec2 Point(int i) const;  // 0 <= i < PointCount()

    SceneObject& GetObject() const;  // the other side's object

  private:
    friend class ContactTracker;
    void Resolve() const;

    mutable bool pending_ = false;  // the points are still to be read from the live contact
    mutable Vec2 normal_;
    mutable Vec2 points_[2];
    mutable int pointCount_ = 0;
};

// A hit of Physics2D::Raycast; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.f;
    float fraction = 0.f;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
