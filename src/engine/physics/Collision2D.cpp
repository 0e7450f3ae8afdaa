/*
 * Carries one side's view of a solid contact and reads normal and points from Box2D only when
 * asked. Normal, PointCount and Point each go through Resolve, which does its search once and
 * caches the result in mutable members. Copying resolves the source first, so a copy no longer
 * depends on the live contact for them.
 */
#include "engine/physics/Collision2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace engine {

Collision2D::Collision2D(const Collision2D& o)
    : collider(o.collider),
      otherCollider(o.otherCollider),
      rigidbody(o.rigidbody),
      otherRigidbody(o.otherRigidbody),
      relativeVelocity(o.relativeVelocity) {
    // A copy may outlive the callback (and the contact): it takes the points as they are now.
    o.Resolve();
    normal_ = o.normal_;
    std::copy(std::begin(o.points_), std::end(o.points_), std::begin(points_));
    pointCount_ = o.pointCount_;
}

Collision2D& Collision2D::operator=(const Collision2D& o) {
    if (this != &o) {
        // The copy constructor resolves the source. Self-assignment skips all this and leaves a
        // pending lookup pending.
        Collision2D copy(o);
        collider = copy.collider;
        otherCollider = copy.otherCollider;
        rigidbody = copy.rigidbody;
        otherRigidbody = copy.otherRigidbody;
        relativeVelocity = copy.relativeVelocity;
        pending_ = false;
        normal_ = copy.normal_;
        std::copy(std::begin(copy.points_), std::end(copy.points_), std::begin(points_));
        pointCount_ = copy.pointCount_;
    }
    return *this;
}

SceneObject& Collision2D::GetObject() const {
    // Needs a collision that was filled in; in a default-constructed one collider is null.
    return collider->GetObject();
}

Vec2 Collision2D::Normal() const {
    Resolve();
    return normal_;
}

int Collision2D::PointCount() const {
    Resolve();
    return pointCount_;
}

Vec2 Collision2D::Point(int i) const {
    Resolve();
    return i >= 0 && i < pointCount_ ? points_[i] : Vec2{};
}

// Points and normal of the touching contact between the two fixtures, if Box2D still has it.
void Collision2D::Resolve() const {
    if (!pending_)
        return;
    // Cleared before the search, so a failed one is not repeated; the normal then stays zero and
    // the count 0.
    pending_ = false;
    b2Fixture* fs = otherCollider ? otherCollider->Fixture() : nullptr;
    b2Fixture* fo = collider ? collider->Fixture() : nullptr;
    if (!fs || !fo)
        return;
    for (b2ContactEdge* e = fs->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // Box2D chooses which fixture is A, and its normal points from A to B. When this side is B
        // the sign flips, so (1, 0) is reported as (-1, 0).
        bool forward = k->GetFixtureA() == fs && k->GetFixtureB() == fo;
        bool backward = k->GetFixtureA() == fo && k->GetFixtureB() == fs;
        if (!forward && !backward)
            continue;
        // Box2D keeps a contact while the bounding boxes overlap, even when the shapes do not
        // touch.
        if (!k->IsTouching())
            return;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        float sign = forward ? 1.f : -1.f;
        normal_ = {wm.normal.x * sign, wm.normal.y * sign};
        pointCount_ = std::min(k->GetManifold()->pointCount, 2);
        for (int i = 0; i < pointCount_; ++i)
            points_[i] = {wm.points[i].x, wm.points[i].y};
        return;
    }
}

}  // namespace engine
