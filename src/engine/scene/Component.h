#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a scene object. The engine calls, per component: Awake once (when its object is
// first active), OnEnable/OnDisable as it becomes active and enabled or not, Start once before its first
// Update, Update/LateUpdate every logic frame, FixedUpdate every physics step, OnDestroy once.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    SceneObject& GetObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine now up to its first wait; it stops when this component is destroyed or its
    // object becomes inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Name used in scene documents and logs; the registry sets it.
    const std::string& TypeName() const { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The three per-frame defaults mark themselves as reached, and the engine then stops calling them
    // for this component: most components override none of them and a crowd of pooled objects would
    // otherwise cost a call each per frame. So an override must not chain to these (they are empty).
    virtual void Update() { defaults_ |= kDefaultUpdate; }
    virtual void LateUpdate() { defaults_ |= kDefaultLateUpdate; }
    virtual void FixedUpdate() { defaults_ |= kDefaultFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // The stay defaults mark themselves too, and the contact dispatch then passes the component by:
    // a crowd touches in thousands of pairs every step. An override must not chain to them either.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) { defaults_ |= kDefaultTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { defaults_ |= kDefaultCollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  protected:
    // A component whose per-frame callbacks have nothing to do for a while can have the engine pass
    // them by; it asks again when that changes.
    void SkipFrameCalls(bool update, bool lateUpdate, bool fixedUpdate) {
        skipped_ =
            static_cast<unsigned char>((update ? kDefaultUpdate : 0) | (lateUpdate ? kDefaultLateUpdate : 0) |
                                       (fixedUpdate ? kDefaultFixedUpdate : 0));
    }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class ContactTracker;

    static constexpr unsigned char kDefaultUpdate = 1;
    static constexpr unsigned char kDefaultLateUpdate = 2;
    static constexpr unsigned char kDefaultFixedUpdate = 4;
    static constexpr unsigned char kDefaultTriggerStay = 8;
    static constexpr unsigned char kDefaultCollisionStay = 16;

    SceneObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyHandled_ = false;
    bool buildPending_ = false;
    unsigned char defaults_ = 0;  // kDefault* bits of the callbacks found not overridden
    unsigned char skipped_ = 0;   // kDefault* bits the component asked to be passed by for now
    size_t trackIndex_[5] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1),
                             static_cast<size_t>(-1), static_cast<size_t>(-1)};  // slot in each engine list
};

// Tells a new component the exact type it was made as, for component types that want to know: those
// offer `template <class T> void MadeAs()`. Called by the engine wherever it makes a component by type.
template <class T>
void TellMadeAs(T& component) {
    if constexpr (requires { component.template MadeAs<T>(); })
        component.template MadeAs<T>();
}

}  // namespace engine
