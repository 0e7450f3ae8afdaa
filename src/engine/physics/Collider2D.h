#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

enum class ColliderShape2D { Circle, Box, Edge };

// One shape of the physics world, on the nearest Rigidbody2D of its object or its parents, or on a
// static body of its own when there is none. Its layer is its object's layer (read every step). A
// trigger (isTrigger) is a sensor: it reports OnTrigger*2D and pushes nothing; two solid shapes report
// OnCollision*2D. Disabling it, deactivating or destroying its object ends its contacts at once: the
// partners get their exits then, this side gets none.
class Collider2D : public Component {
  public:
    Collider2D();
    explicit Collider2D(ColliderShape2D shape);
    ~Collider2D() override;

    ColliderShape2D Shape() const { return shape_; }
    void SetShape(ColliderShape2D shape);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's space (scaled with the object).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Radius() const { return radius_; }  // circle
    void SetRadius(float radius);
    Vec2 Size() const { return size_; }  // box
    void SetSize(Vec2 size);
    const std::vector<Vec2>& Points() const { return points_; }  // edge: an open polyline
    void SetPoints(std::vector<Vec2> points);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    int Layer() const;
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
    bool IsTouching(const Collider2D& other) const;
    int TouchingCount() const { return static_cast<int>(pairs_.size()); }
    b2Fixture* Fixture() const { return fixture_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;
    friend class ContactTracker;

    // Pose and scale that the fixture's geometry was built from, in the body's frame.
    struct Placement {
        Vec2 scale{1.f, 1.f};
        Vec2 pos;
        float angle = 0.f;
        bool operator==(const Placement&) const = default;
    };

    void Attach();
    void Detach();
    void Reattach();
    Rigidbody2D* NearestBody() const;
    Placement CurrentPlacement() const;
    void CreateFixture();
    // Reshapes the fixture in place when it can (contacts kept), else rebuilds it.
    void RefreshGeometry();
    bool InPlaceReshape() const;
    int EffectiveLayer(int raw);
    void Changed(bool rebuild);
    void Detached() { fixture_ = nullptr, ownBody_ = nullptr, rigidbody_ = nullptr, system_ = nullptr; }

    PhysicsSystem* system_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when there is no Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    uint32_t serial_ = 0;  // one per fixture life; contacts remember it
    size_t systemIndex_ = static_cast<size_t>(-1);
    std::vector<uint64_t> pairs_;  // keys of the touching pairs this side is in
    int rawLayer_ = 0;             // the object's layer as last seen
    int cachedLayer_ = 0;          // the layer it collides as
    bool detaching_ = false;
    int loggedBadLayer_ = 0;
    Placement placement_;
    bool dirty_ = false;
    Vec2 syncedPos_;  // own static body: the transform pose it last matched
    float syncedAngle_ = 0.f;

    ColliderShape2D shape_ = ColliderShape2D::Box;
    bool isTrigger_ = false;
    Vec2 offset_;
    float radius_ = 0.5f;
    Vec2 size_{1.f, 1.f};
    std::vector<Vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
    float friction_ = 0.4f;
    float bounciness_ = 0.f;
};

class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(ColliderShape2D::Circle) {}
};

class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(ColliderShape2D::Box) {}
};

class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D() : Collider2D(ColliderShape2D::Edge) {}
};

}  // namespace engine
