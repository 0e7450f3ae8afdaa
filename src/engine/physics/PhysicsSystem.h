#pragma once

#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

// Owns the Box2D world (metres, no gravity) and steps it once per fixed step, after the components'
// FixedUpdate: transforms are pushed to the bodies, the world steps, dynamic bodies write their pose
// back, then the contacts of the step are dispatched. Runs the same with or without a window.
class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of the running engine (made on first use); null without an engine.
    static PhysicsSystem* Current();

    void FixedStep(float dt) override;

    b2World& World() { return *world_; }
    ContactTracker& Contacts() { return contacts_; }

    bool LayersTouch(int a, int b) const;
    void SetLayersTouch(int a, int b, bool touch);
    uint32_t LayerMask(int layer) const;
    void SetLayerMask(int layer, uint32_t mask);
    bool queriesHitTriggers = true;

    Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask) const;
    std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) const;
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const;

    // --- used by Rigidbody2D and Collider2D ---
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    uint32_t NextSerial() { return ++serial_; }
    bool Stepping() const { return stepping_; }

  private:
    class Listener;
    class Filter;

    void BeforeStep(float dt);
    void AfterStep();
    void RefilterLayers(int a, int b);
    static void Refilter(b2Fixture& f);
    bool Accepts(const Collider2D& c, uint32_t layerMask) const;
    template <class T>
    static void AddIndexed(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveIndexed(std::vector<T*>& list, T& item);

    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    ContactTracker contacts_;
    PhysicsLayers::Matrix matrix_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    uint32_t serial_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
