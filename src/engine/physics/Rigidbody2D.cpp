/*
 * Keeps a Box2D body matched to the component's settings. The fields hold the settings while the
 * body comes and goes: EnsureBody builds it from them, the setters store a value and pass it on if
 * there is a body, and RemoveBody saves the velocities before destroying it. Type, gravity and
 * drag go through ApplyType, which ends in ApplyMass. Angles are degrees here and radians in
 * Box2D. During a step no body is made, and SetBodyType and SetPosition leave the body alone.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kMinMass = 0.0001f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

// dying_ is set first because RemoveBody lets active colliders attach again, and EnsureBody must
// then refuse to build a new body.
Rigidbody2D::~Rigidbody2D() {
    dying_ = true;
    RemoveBody();
}

void Rigidbody2D::OnEnable() {
    if (!EnsureBody())
        return;
    // Colliders already on a static body of their own, or on a farther body, move to this one.
    for (Collider2D* c : GetObject().GetComponentsInChildren<Collider2D>())
        if (c->fixture_ && c->rigidbody_ != this && c->NearestBody() == this)
            c->Reattach();
}

void Rigidbody2D::OnDisable() {
    RemoveBody();
}

void Rigidbody2D::OnDestroy() {
    RemoveBody();
}

// Null means not now: the component is dying or inactive, there is no physics system, or a step
// has locked the Box2D world against new bodies.
b2Body* Rigidbody2D::EnsureBody() {
    if (body_)
        return body_;
    if (dying_ || !IsActiveAndEnabled())
        return nullptr;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system || system->Stepping())
        return nullptr;
    Transform& t = GetTransform();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    Vec2 p = t.Position().XY();
    def.position.Set(p.x, p.y);
    def.angle = t.Rotation() * kDeg2Rad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = FreezeRotation();
    def.allowSleep = false;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    system_ = system;
    body_ = system->World().CreateBody(&def);
    system->Register(*this);
    // The body starts at the transform's pose, so recording it here keeps creation from looking
    // like a hand-made move.
    syncedPos_ = p;
    syncedAngle_ = t.Rotation();
    ApplyMass();
    return body_;
}

void Rigidbody2D::RemoveBody() {
    if (!body_)
        return;
    // Read while the body still exists; the next EnsureBody starts from these, so a body disabled
    // at velocity (3, 0) resumes at (3, 0).
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    // Colliders leave first, telling their partners; those still active find another home.
    std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders)
        c->Detach();
    // Looked at again because code told of the ended contacts may already have removed the body.
    if (body_) {
        b2Body* body = body_;
        PhysicsSystem* system = system_;
        // Cleared before the body is destroyed, so code reached from the calls below finds no
        // body; the locals carry what is still needed.
        body_ = nullptr;
        system_ = nullptr;
        hasMoveTarget_ = false;
        system->Unregister(*this);
        system->World().DestroyBody(body);
    }
    colliders_.clear();
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled())
            c->Attach();
}

void Rigidbody2D::ApplyType() {
    if (!body_)
        return;
    // A kinematic body made only of triggers runs as a dynamic one (nothing can push a sensor), so
    // that its triggers also meet static and kinematic colliders.
    b2BodyType wanted = ToBox2D(type_);
    // all_of is true for an empty list, so a body without colliders is ruled out and stays
    // kinematic.
    bool sensorsOnly = !colliders_.empty() && std::all_of(colliders_.begin(), colliders_.end(),
                                                          [](Collider2D* c) { return c->IsTrigger(); });
    bool emulated = type_ == RigidbodyType2D::Kinematic && sensorsOnly;
    if (emulated)
        wanted = b2_dynamicBody;
    if (body_->GetType() != wanted)
        body_->SetType(wanted);
    // Emulated bodies must not fall or slow down: a stored gravity scale of 2 becomes 0 here, and
    // 2 returns when ApplyType runs with a solid collider attached.
    body_->SetGravityScale(emulated ? 0.f : gravityScale_);
    body_->SetLinearDamping(emulated ? 0.f : drag_);
    body_->SetAngularDamping(emulated ? 0.f : angularDrag_);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    // Starts again from the fixtures' own mass, centre and inertia, so repeated calls do not scale
    // values scaled before.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0.f) {
        // Inertia grows in proportion to mass: fixtures of mass 2 and inertia 4 with mass_ 6 give
        // 4 * 6 / 2 = 12.
        md.I *= mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::ApplyConstraints() {
    if (body_)
        body_->SetFixedRotation(FreezeRotation());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type)
        return;
    type_ = type;
    // Box2D cannot change a body's type while stepping, so only type_ is stored and the next
    // ApplyType uses it.
    if (system_ && system_->Stepping())
        return;
    ApplyType();
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_)
        return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody2D on " + GetObject().Path() + ": velocity is not a number; kept");
        return;
    }
    velocity_ = v;
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return;
    angularVelocity_ = degreesPerSecond;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails >= as well, is also raised.
    if (!(mass >= kMinMass)) {
        Log::Warning("Rigidbody2D on " + GetObject().Path() + ": mass " + std::to_string(mass) +
                     " raised to the least mass");
        mass = kMinMass;
    }
    mass_ = mass;
    ApplyMass();
}

// Goes through ApplyType, as the drag setters do, so that an emulated kinematic body keeps its
// zeros.
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = std::isfinite(scale) ? scale : 1.f;
    ApplyType();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::isfinite(drag) ? std::max(0.f, drag) : 0.f;
    ApplyType();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(0.f, drag) : 0.f;
    ApplyType();
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Drops unknown bits: 12 & 7 leaves 4, FreezeRotation.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    ApplyConstraints();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated)
        return;
    simulated_ = simulated;
    if (!body_)
        return;
    if (!simulated) {
        // Leaving the simulation ends the contacts now, as removing the colliders would.
        for (Collider2D* c : std::vector<Collider2D*>(colliders_))
            if (system_)
                system_->Contacts().EndAllOf(*c);
        if (body_)
            body_->SetEnabled(false);
    } else {
        // The transform may have moved meanwhile; the body takes its pose before being enabled, so
        // contacts are found at the new place.
        Transform& t = GetTransform();
        Vec2 p = t.Position().XY();
        body_->SetTransform({p.x, p.y}, t.Rotation() * kDeg2Rad);
        syncedPos_ = p;
        syncedAngle_ = t.Rotation();
        body_->SetEnabled(true);
    }
}

Vec2 Rigidbody2D::Position() const {
    if (!body_)
        return GetTransform().Position().XY();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : GetTransform().Rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D on " + GetObject().Path() + ": position is not a number; kept");
        return;
    }
    Transform& t = GetTransform();
    t.SetPosition({p.x, p.y, t.Position().z});
    // During a step only the transform moves; syncedPos_ keeps the old pose, so the difference can
    // still be seen.
    if (!body_ || (system_ && system_->Stepping()))
        return;
    Vec2 now = t.Position().XY();
    if (type_ == RigidbodyType2D::Dynamic)
        Teleport(now, t.Rotation());
    else
        body_->SetTransform({now.x, now.y}, t.Rotation() * kDeg2Rad);
    syncedPos_ = now;
    syncedAngle_ = t.Rotation();
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D on " + GetObject().Path() + ": move target is not a number; ignored");
        return;
    }
    // A static body has no velocity to travel by, so it is placed at once. For the other types a
    // later call replaces the target.
    if (type_ == RigidbodyType2D::Static) {
        SetPosition(p);
        return;
    }
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Tests type_, because an emulated kinematic body is dynamic to Box2D and would be pushed.
    // Without a body the force is dropped.
    if (!body_ || !Finite(force) || type_ != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::Teleport(Vec2 p, float degrees) {
    if (!body_)
        return;
    b2Vec2 to(p.x, p.y);
    // Dropping and re-adding the proxies ends every contact now; the step finds them again as new.
    if (body_->IsEnabled() && body_->GetContactList()) {
        body_->SetEnabled(false);
        body_->SetTransform(to, degrees * kDeg2Rad);
        body_->SetEnabled(true);
    } else {
        // With no contact to end, a plain move saves rebuilding the proxies.
        body_->SetTransform(to, degrees * kDeg2Rad);
    }
}

}  // namespace engine
