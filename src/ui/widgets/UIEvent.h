#pragma once

#include <unordered_map>

#include "core/Delegate.h"
#include "core/Multicast.h"
#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class SceneObject;
}

namespace Game {

// A per-object hub of pointer callbacks, added to an object on first use. Callbacks are delegates, so
// a listener removes itself by building the same delegate again.
class UIEvent : public engine::EventTrigger {
  public:
    using Callback = Core::BasicDelegate<engine::PointerEventData&>;
    using Notify = Core::BasicMulticast<engine::PointerEventData&>;

    Notify OnPointerEnterNotify;
    Notify OnPointerExitNotify;
    Notify OnPointerClickrNotify;
    Notify OnPointerDownNotify;
    Notify OnPointerUpNotify;
    Notify OnBeginDragNotify;
    Notify OnDragNotify;
    Notify OnEndDragNotify;

    // The object's hub, added when it has none.
    static UIEvent* Get(engine::SceneObject& object);
    // The hub known for the object, or none.
    static UIEvent* Find(const engine::SceneObject& object);
    // Pointer enter, exit, down, up, click, drag, begin drag and end drag; other types are ignored.
    static void AddListener(engine::SceneObject& object, engine::EventTriggerType type, Callback callback);
    static void AddListener(engine::SceneObject& object, int type, Callback callback) {
        AddListener(object, static_cast<engine::EventTriggerType>(type), std::move(callback));
    }
    static void RemoveListener(engine::SceneObject& object, engine::EventTriggerType type,
                               const Callback& callback);
    static void RemoveListener(engine::SceneObject& object, int type, const Callback& callback) {
        RemoveListener(object, static_cast<engine::EventTriggerType>(type), callback);
    }

    // The list of a type, or none for the types the hub does not forward.
    Notify* ListOf(engine::EventTriggerType type);

    void Awake() override;
    void OnDestroy() override;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    // Handles, so an object freed without its hub ever waking is simply not found.
    static inline std::unordered_map<const engine::SceneObject*, engine::Ref<UIEvent>> m_UIEvents;
};

}  // namespace Game
