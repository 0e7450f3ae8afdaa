/*
 * Forwards an object's pointer events to lists of delegates. The static calls find the object's
 * hub through m_UIEvents, keyed by address, and ListOf picks the member list that the matching
 * handler later invokes. Entries can outlive their object and an address can be used again, so
 * Find checks the hub and Get replaces an outdated entry.
 */
#include "ui/widgets/UIEvent.h"

#include "engine/scene/SceneObject.h"

namespace Game {

using engine::EventTriggerType;

UIEvent* UIEvent::Find(const engine::SceneObject& object) {
    auto it = m_UIEvents.find(&object);
    if (it == m_UIEvents.end())
        return nullptr;
    UIEvent* hub = it->second.GetLive();
    // The same address may belong to a newer object: only a hub still on it counts.
    return hub && &hub->GetObject() == &object ? hub : nullptr;
}

UIEvent* UIEvent::Get(engine::SceneObject& object) {
    if (UIEvent* known = Find(object))
        return known;
    // A hub can already sit on the object without a valid entry, so the component is looked up
    // before one is added; a second hub would split the listeners.
    UIEvent* hub = object.GetComponent<UIEvent>();
    if (!hub)
        hub = &object.AddComponent<UIEvent>();
    // Assignment rather than insertion, so an outdated entry for this address is overwritten.
    m_UIEvents[&object] = hub;
    return hub;
}

void UIEvent::AddListener(engine::SceneObject& object, EventTriggerType type, Callback callback) {
    UIEvent* hub = Get(object);
    if (Notify* list = hub->ListOf(type))
        list->Add(std::move(callback));
}

void UIEvent::RemoveListener(engine::SceneObject& object, EventTriggerType type, const Callback& callback) {
    // Find rather than Get, so removing a listener does not add a hub.
    if (UIEvent* hub = Find(object))
        if (Notify* list = hub->ListOf(type))
            list->Remove(callback);
}

UIEvent::Notify* UIEvent::ListOf(EventTriggerType type) {
    switch (type) {
        case EventTriggerType::PointerEnter:
            return &OnPointerEnterNotify;
        case EventTriggerType::PointerExit:
            return &OnPointerExitNotify;
        case EventTriggerType::PointerDown:
            return &OnPointerDownNotify;
        case EventTriggerType::PointerUp:
            return &OnPointerUpNotify;
        case EventTriggerType::PointerClick:
            return &OnPointerClickrNotify;
        case EventTriggerType::Drag:
            return &OnDragNotify;
        case EventTriggerType::BeginDrag:
            return &OnBeginDragNotify;
        case EventTriggerType::EndDrag:
            return &OnEndDragNotify;
        default:
            return nullptr;
    }
}

void UIEvent::Awake() {
    // Leaves an existing entry as it is; replacing one is left to Get.
    m_UIEvents.try_emplace(&GetObject(), this);
}

void UIEvent::OnDestroy() {
    auto it = m_UIEvents.find(&GetObject());
    // The entry may by now belong to another hub at the same address, which must stay findable.
    if (it != m_UIEvents.end() && it->second.Get() == this)
        m_UIEvents.erase(it);
}

// Here and in the handlers below, the engine's own triggers run before the hub's listeners.
void UIEvent::OnPointerEnter(engine::PointerEventData& e) {
    EventTrigger::OnPointerEnter(e);
    OnPointerEnterNotify.Invoke(e);
}
void UIEvent::OnPointerExit(engine::PointerEventData& e) {
    EventTrigger::OnPointerExit(e);
    OnPointerExitNotify.Invoke(e);
}
void UIEvent::OnPointerDown(engine::PointerEventData& e) {
    EventTrigger::OnPointerDown(e);
    OnPointerDownNotify.Invoke(e);
}
void UIEvent::OnPointerUp(engine::PointerEventData& e) {
    EventTrigger::OnPointerUp(e);
    OnPointerUpNotify.Invoke(e);
}
void UIEvent::OnPointerClick(engine::PointerEventData& e) {
    EventTrigger::OnPointerClick(e);
    OnPointerClickrNotify.Invoke(e);
}
void UIEvent::OnBeginDrag(engine::PointerEventData& e) {
    EventTrigger::OnBeginDrag(e);
    OnBeginDragNotify.Invoke(e);
}
void UIEvent::OnDrag(engine::PointerEventData& e) {
    EventTrigger::OnDrag(e);
    OnDragNotify.Invoke(e);
}
void UIEvent::OnEndDrag(engine::PointerEventData& e) {
    EventTrigger::OnEndDrag(e);
    OnEndDragNotify.Invoke(e);
}

}  // namespace Game
