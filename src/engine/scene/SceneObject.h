#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of a scene: name, active flag, layer, transform, components and owned children.
class SceneObject final : public Object {
  public:
    // A new root in the active scene, or a child of `parent`.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and reparenting, so the many checks a frame cost no parent walk.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag;

    Scene* GetScene() const { return scene_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // A descendant by path of names separated by "/".
    SceneObject* FindChild(std::string_view path) const;
    // Full path from the root, for logs.
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        TellMadeAs(ref);
        Attach(std::move(c));
        return ref;
    }
    // Takes an already built component (the scene builder uses this).
    Component& AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Deferred to the end of the frame (children and components go with it).
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    // Only for the engine's own teardown paths (scene unload); callbacks still run.
    static void DestroyImmediate(SceneObject& object);

    // First active object with that name (or "Parent/Child" path) in any loaded scene.
    static SceneObject* Find(std::string_view name);
    static void DontDestroyOnLoad(SceneObject& object);

    // While a scope is open, added components wait; when the outermost scope closes they are awoken in
    // the order they were added (so a scene's components can find each other in Awake).
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    explicit SceneObject(std::string name);
    Component& Attach(std::unique_ptr<Component> c);
    void SetParentInternal(SceneObject* parent, int index);
    void PropagateActive(bool active);
    // Recomputes the cached flag from the parent's, and below wherever it changed.
    void RefreshActiveInHierarchy();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkTreeDestroyed();
    void RunDestroyCallbacks();
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
