#pragma once

#include "core/Multicast.h"
#include "world/ViewBase.h"

namespace engine {
class Collider2D;
}

namespace Game {

// A view that touches without pushing: its collider is a trigger, and contacts with views on its
// target layers (monsters by default) are raised as notifications. Motions run on its frame and
// physics-step notifications and end on its dispose notification.
class TriggerView : public ViewBase {
  public:
    void Init() override;
    void UpdateView() override;
    void FixedUpdateView() override;
    void Dispose() override;

    virtual void SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other);
    virtual void SendTriggerExitEvent(TriggerView* trigger, ViewBase* other);
    engine::Collider2D* Collider2d() const { return collider2d; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // A view without a collider of its own gets a box when this is set.
    bool autoAddCollider2d = true;

    Core::BasicMulticast<TriggerView*, ViewBase*> OnTriggerrEnterEvent;
    Core::BasicMulticast<TriggerView*, ViewBase*> OnTriggerrExitEvent;
    Core::MulticastDelegate OnTriggerrUpdateEvent;
    Core::MulticastDelegate OnTriggerrFixedUpdateEvent;
    Core::MulticastDelegate OnTriggerrDisposeEvent;

  protected:
    // The view of the other collider when it is one this view reports; null otherwise.
    ViewBase* ReportedView(engine::Collider2D& other) const;

    engine::Collider2D* collider2d = nullptr;
};

}  // namespace Game
