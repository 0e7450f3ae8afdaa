#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// What a solid contact hands to OnCollisionEnter2D/Stay2D/Exit2D of the components on one side.
// `collider` is the other side, `otherCollider` this one. Exits carry no points.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other side's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body, if it has one
    Vec2 relativeVelocity;                  // the other side's velocity minus this side's
    Vec2 normal;                            // from this side towards the other
    Vec2 points[2];
    int pointCount = 0;

    SceneObject& GetObject() const;  // the other side's object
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
