#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Bit flags, combined with |.
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezePosition = 3;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

// A Box2D body for its object. Colliders on the object and on its children (down to the next body)
// become its fixtures. A dynamic body moves by physics and writes its pose to the transform after each
// step; moving its transform by hand is a teleport and gives it fresh contacts (exits, then enters).
// Kinematic and static bodies follow their transform without losing contacts. A kinematic body whose
// colliders are all triggers also sees static and kinematic colliders.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float Mass() const { return mass_; }
    void SetMass(float mass);  // at least 0.0001
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    int Constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool FreezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    // Off: the body leaves the simulation at once (its contacts end) and keeps its settings.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World position of the body; setting it moves object and body now (a teleport for dynamic bodies).
    Vec2 Position() const;
    void SetPosition(Vec2 p);
    float Rotation() const;  // degrees
    // Moves there during the next step through velocity, so contacts on the way happen.
    void MovePosition(Vec2 p);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }
    b2Body* Body() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Collider2D;
    friend class PhysicsSystem;

    // The body, made on first need while this component is active and enabled.
    b2Body* EnsureBody();
    void RemoveBody();
    void ApplyType();
    void ApplyMass();
    void ApplyConstraints();
    void Teleport(Vec2 p, float degrees);
    void Detached() { body_ = nullptr, system_ = nullptr; }

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    size_t systemIndex_ = static_cast<size_t>(-1);

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    bool dying_ = false;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0.f;

    // The transform pose the body last matched, to tell a hand-made move from its own.
    Vec2 syncedPos_;
    float syncedAngle_ = 0.f;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    Vec2 savedVelocity_;
    Vec2 preStepPos_;
};

}  // namespace engine
