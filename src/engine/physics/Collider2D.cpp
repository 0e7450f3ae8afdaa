/*
 * Keeps one Box2D fixture matched to a component's shape settings and its place relative to a
 * body. Attach finds the nearest active body or makes a static one, takes a new serial and builds
 * the fixture; Detach undoes this and ends the contacts. Setters check and store their value, then
 * Changed either reshapes the live fixture, which keeps its contacts, or detaches and attaches
 * again, which restarts them. Without a fixture a setter only stores, and the next Attach builds
 * from the stored values. While the world is stepping, Attach does nothing and a reshape is only
 * marked as dirty.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Smallest half-width of a box and smallest gap between edge points, so a zero scale still yields
// a shape with some size.
constexpr float kMinExtent = 0.005f;
constexpr float kMinRadius = 0.001f;

// Counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vec2 Turn(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Finite(float f) {
    return std::isfinite(f);
}

}  // namespace

Collider2D::Collider2D() = default;

Collider2D::Collider2D(ColliderShape2D shape) : shape_(shape) {}

// Detach returns at once when nothing is attached, so disable, destroy and the destructor may each
// call it in turn.
Collider2D::~Collider2D() {
    Detach();
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::OnDestroy() {
    Detach();
}

// With a fixture this is the layer it collides as, which can lag behind the object's layer until
// the cache is refreshed. Without one the object is read directly, and a bad layer becomes Default
// without a log line.
int Collider2D::Layer() const {
    if (fixture_)
        return cachedLayer_;
    int raw = GetObject().layer;
    return PhysicsLayers::Valid(raw) ? raw : PhysicsLayers::Default;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return system_ && system_->Contacts().Touching(*this, other);
}

Rigidbody2D* Collider2D::NearestBody() const {
    // Starts at the collider's own object and climbs. Disabled or inactive bodies are passed over,
    // so a collider below one can end up on a body further up.
    for (const SceneObject* o = &GetObject(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->IsActiveAndEnabled())
                return rb;
    return nullptr;
}

Collider2D::Placement Collider2D::CurrentPlacement() const {
    const Transform& t = GetTransform();
    Vec3 s = t.LossyScale();
    Placement p;
    p.scale = {s.x, s.y};
    // On the same object as the body, or on an own static body, position and angle stay zero and
    // only the scale counts. Otherwise the offset is turned back into the body's frame: with the
    // body at (2, 0) turned by 90 and the collider at (2, 1), the difference (0, 1) becomes (1,
    // 0).
    if (rigidbody_ && &rigidbody_->GetObject() != &GetObject()) {
        const Transform& bt = rigidbody_->GetTransform();
        float bodyAngle = bt.Rotation();
        p.pos = Turn(t.Position().XY() - bt.Position().XY(), -bodyAngle);
        p.angle = t.Rotation() - bodyAngle;
    }
    return p;
}

void Collider2D::Attach() {
    if (fixture_ || detaching_ || !IsActiveAndEnabled())
        return;
    PhysicsSystem* system = PhysicsSystem::Current();
    // Box2D's world is locked during a step and cannot take new bodies or fixtures.
    if (!system || system->Stepping())
        return;
    Rigidbody2D* rb = NearestBody();
    b2Body* body = rb ? rb->EnsureBody() : nullptr;
    // Covers both no Rigidbody2D found and one that gave no body; clearing rb makes the rest treat
    // the collider as standing alone.
    if (!body) {
        rb = nullptr;
        Transform& t = GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        syncedPos_ = t.Position().XY();
        syncedAngle_ = t.Rotation();
        def.position.Set(syncedPos_.x, syncedPos_.y);
        def.angle = syncedAngle_ * kDeg2Rad;
        ownBody_ = system->World().CreateBody(&def);
        body = ownBody_;
    }
    system_ = system;
    rigidbody_ = rb;
    // A fresh serial for each attachment makes events and pairs from an earlier one fail the
    // tracker's check.
    serial_ = system->NextSerial();
    rawLayer_ = GetObject().layer;
    cachedLayer_ = EffectiveLayer(rawLayer_);
    // Needs rigidbody_ set above, since it decides which frame the placement is in, and
    // CreateFixture then reads placement_.
    placement_ = CurrentPlacement();
    dirty_ = false;
    CreateFixture();
    system->Register(*this);
    if (rb) {
        rb->colliders_.push_back(this);
        rb->ApplyType();
    }
}

void Collider2D::Detach() {
    if (!system_ || detaching_)
        return;
    // Blocks a nested Detach or Attach from an exit callback. The tracker also ignores begins and
    // ends of a collider with this flag, so destroying the fixture queues nothing and EndAllOf
    // tells the exits instead.
    detaching_ = true;
    PhysicsSystem* system = system_;
    if (fixture_) {
        b2Body* body = fixture_->GetBody();
        b2Fixture* f = fixture_;
        // Cleared first, so code that runs while Box2D destroys the fixture no longer finds it
        // through this collider.
        fixture_ = nullptr;
        body->DestroyFixture(f);
    }
    if (ownBody_) {
        system->World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = rigidbody_) {
        rigidbody_ = nullptr;
        auto& list = rb->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        rb->ApplyType();
    }
    system->Unregister(*this);
    // The partners hear of it while this side still answers to its serial.
    system->Contacts().EndAllOf(*this);
    system_ = nullptr;
    // Zero means not attached. It must come after EndAllOf, whose exits are delivered only while
    // the serial still matches.
    serial_ = 0;
    pairs_.clear();
    detaching_ = false;
}

int Collider2D::EffectiveLayer(int raw) {
    if (PhysicsLayers::Valid(raw))
        return raw;
    // Once per bad value, not on every rebuild or step.
    if (raw != loggedBadLayer_) {
        loggedBadLayer_ = raw;
        Log::Error("physics: " + GetObject().Path() + " is on layer " + std::to_string(raw) +
                   ", which does not exist; it collides as Default");
    }
    return PhysicsLayers::Default;
}

void Collider2D::Reattach() {
    Detach();
    Attach();
}

void Collider2D::CreateFixture() {
    b2Body* body = rigidbody_ ? rigidbody_->body_ : ownBody_;
    if (!body)
        return;
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = 1.f;
    def.isSensor = isTrigger_;
    // Lets code that holds only the Box2D fixture get back to this collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);

    const Placement& pl = placement_;
    // Scales, then turns, then moves. With scale (2, 1), angle 90 and position (3, 0), the point
    // (1, 0) goes to (2, 0), then (0, 2), then (3, 2).
    auto map = [&](Vec2 p) { return pl.pos + Turn({p.x * pl.scale.x, p.y * pl.scale.y}, pl.angle); };
    // Declared outside the switch because def.shape points at one of them until CreateFixture has
    // cloned it.
    b2CircleShape circle;
    b2PolygonShape box;
    b2EdgeShape edge;
    b2ChainShape chain;
    switch (shape_) {
        case ColliderShape2D::Circle: {
            Vec2 c = map(offset_);
            circle.m_p.Set(c.x, c.y);
            // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale
            // (2, -3) becomes 1.5.
            float scale = std::max(std::fabs(pl.scale.x), std::fabs(pl.scale.y));
            circle.m_radius = std::max(radius_ * scale, kMinRadius);
            def.shape = &circle;
            break;
        }
        case ColliderShape2D::Box: {
            Vec2 c = map(offset_);
            // SetAsBox takes half-widths, and a mirrored object has a negative scale: size 1 under
            // scale -2 gives 1.
            float hx = std::max(std::fabs(size_.x * pl.scale.x) * 0.5f, kMinExtent);
            float hy = std::max(std::fabs(size_.y * pl.scale.y) * 0.5f, kMinExtent);
            box.SetAsBox(hx, hy, {c.x, c.y}, pl.angle * kDeg2Rad);
            def.shape = &box;
            break;
        }
        case ColliderShape2D::Edge: {
            std::vector<b2Vec2> pts;
            for (Vec2 p : points_) {
                Vec2 m = map(p);
                b2Vec2 v(m.x, m.y);
                // Points too close to the last kept one are dropped, since Box2D asserts on chain
                // vertices that nearly coincide.
                if (pts.empty() || b2DistanceSquared(pts.back(), v) > kMinExtent * kMinExtent)
                    pts.push_back(v);
            }
            if (pts.size() < 2) {
                Log::Error("EdgeCollider2D on " + GetObject().Path() +
                           ": needs two distinct points; a tiny edge stands in");
                // Centred on the one point that was kept, or on the offset when the list was
                // empty.
                b2Vec2 c = pts.empty() ? b2Vec2(map(offset_).x, map(offset_).y) : pts.front();
                pts = {b2Vec2(c.x - kMinExtent, c.y), b2Vec2(c.x + kMinExtent, c.y)};
            }
            if (pts.size() == 2) {
                edge.SetTwoSided(pts[0], pts[1]);
                def.shape = &edge;
            } else {
                // CreateChain wants a ghost vertex beyond each end. Mirroring the neighbour
                // carries the end segment straight on: a chain starting (0, 0), (1, 0) gets (-1,
                // 0).
                b2Vec2 prev = pts.front() + (pts.front() - pts[1]);
                b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
                chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
                def.shape = &chain;
            }
            break;
        }
    }
    fixture_ = body->CreateFixture(&def);
}

void Collider2D::RefreshGeometry() {
    dirty_ = false;
    if (!fixture_)
        return;
    // The geometry must not change under a running step, so the flag stays set to mark the work as
    // still to be done.
    if (!system_ || system_->Stepping()) {
        dirty_ = true;
        return;
    }
    Placement now = CurrentPlacement();
    b2Shape* shape = fixture_->GetShape();
    if (!InPlaceReshape()) {
        // Edges are rare and rebuilt whole; their contacts start again.
        Reattach();
        return;
    }
    placement_ = now;
    auto map = [&](Vec2 p) { return now.pos + Turn({p.x * now.scale.x, p.y * now.scale.y}, now.angle); };
    Vec2 c = map(offset_);
    if (shape_ == ColliderShape2D::Circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(c.x, c.y);
        float scale = std::max(std::fabs(now.scale.x), std::fabs(now.scale.y));
        circle->m_radius = std::max(radius_ * scale, kMinRadius);
    } else {
        float hx = std::max(std::fabs(size_.x * now.scale.x) * 0.5f, kMinExtent);
        float hy = std::max(std::fabs(size_.y * now.scale.y) * 0.5f, kMinExtent);
        static_cast<b2PolygonShape*>(shape)->SetAsBox(hx, hy, {c.x, c.y}, now.angle * kDeg2Rad);
    }
    // Moving the body onto itself refreshes the broad-phase boxes; contacts stay.
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // Box2D does not recompute a body's mass when a shape is edited in place.
    if (rigidbody_)
        rigidbody_->ApplyMass();
}

bool Collider2D::InPlaceReshape() const {
    if (!fixture_)
        return false;
    auto type = fixture_->GetShape()->GetType();
    // Compares the wanted shape with the live one, because the casts in RefreshGeometry rely on
    // the fixture's real type. Edge always answers false.
    return (shape_ == ColliderShape2D::Circle && type == b2Shape::e_circle) ||
           (shape_ == ColliderShape2D::Box && type == b2Shape::e_polygon);
}

void Collider2D::Changed(bool rebuild) {
    if (!fixture_)
        return;
    if (rebuild)
        Reattach();
    else
        RefreshGeometry();
}

void Collider2D::SetShape(ColliderShape2D shape) {
    if (shape_ == shape)
        return;
    shape_ = shape;
    Changed(true);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    // A trigger and a solid shape report different callbacks: the contacts start again.
    Changed(true);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!Finite(offset.x) || !Finite(offset.y)) {
        Log::Error("Collider2D on " + GetObject().Path() + ": offset is not a number; kept");
        return;
    }
    offset_ = offset;
    // An edge cannot be reshaped in place, so it asks for the rebuild directly.
    Changed(shape_ == ColliderShape2D::Edge);
}

void Collider2D::SetRadius(float radius) {
    // Written as a negation so that NaN, which fails every comparison, is refused too; infinity is
    // caught by the second test.
    if (!(radius > 0.f) || !Finite(radius)) {
        Log::Error("CircleCollider2D on " + GetObject().Path() + ": radius " + std::to_string(radius) +
                   " is not positive; kept");
        return;
    }
    radius_ = radius;
    Changed(false);
}

void Collider2D::SetSize(Vec2 size) {
    if (!(size.x > 0.f) || !(size.y > 0.f) || !Finite(size.x) || !Finite(size.y)) {
        Log::Error("BoxCollider2D on " + GetObject().Path() + ": size is not positive; kept");
        return;
    }
    size_ = size;
    Changed(false);
}

void Collider2D::SetPoints(std::vector<Vec2> points) {
    // One bad point refuses the whole list. Too few points are accepted here and handled when the
    // fixture is built.
    for (Vec2 p : points)
        if (!Finite(p.x) || !Finite(p.y)) {
            Log::Error("EdgeCollider2D on " + GetObject().Path() + ": a point is not a number; kept");
            return;
        }
    points_ = std::move(points);
    Changed(shape_ == ColliderShape2D::Edge);
}

void Collider2D::SetFriction(float friction) {
    // Negative values become 0 and non-finite ones keep the old value, without a log line. Box2D
    // mixes friction when a contact is created, so contacts that already exist keep theirs; the
    // same goes for bounciness below.
    friction_ = Finite(friction) ? std::max(0.f, friction) : friction_;
    if (fixture_)
        fixture_->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = Finite(bounciness) ? std::max(0.f, bounciness) : bounciness_;
    if (fixture_)
        fixture_->SetRestitution(bounciness_);
}

}  // namespace engine
