/*
 * Builds and tears down the object tree of a scene and drives the component callbacks that go with
 * it. An object owns its children and components, and its cached active flag is refreshed down the
 * tree before SetActive or reparenting notifies components. Activation, whether from those two,
 * from attaching or from the close of a build scope, ends in ActivateComponent, whose flags keep
 * Awake to one call and pair OnEnable with OnDisable. Destruction marks the tree first, then runs
 * the callbacks, and frees the memory last.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Number of open build scopes, shared by all objects. While it is above 0, Attach queues
// components in BuildPending instead of waking them.
int g_buildDepth = 0;
std::vector<Ref<Component>>& BuildPending() {
    static std::vector<Ref<Component>> pending;
    return pending;
}

// The label is passed as a lambda, so the walk up the tree in Path is left to engine::Guarded to
// ask for.
template <class Fn>
void Guarded(Component& c, const char* what, Fn&& fn) {
    engine::Guarded([&] { return std::string(what) + " of " + c.TypeName() + " on " + c.GetObject().Path(); },
                    fn);
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

// With a parent no engine is needed, and the child takes over the parent's scene and cached active
// flag, which is right because its own activeSelf_ starts true. A root needs the engine to pick
// its scene and throws std::logic_error without one.
SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->scene_ = parent->scene_;
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
        return ref;
    }
    Engine* e = Engine::TryGet();
    if (!e)
        throw std::logic_error("SceneObject::Create without an engine");
    e->Scenes().SceneForNewObjects().AddRoot(std::move(obj));
    return ref;
}

// Stops where the cached flag does not change, because everything below depends on it alone. The
// parent's flag must already be right, so the walk goes from the top down.
void SceneObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_)
        return;  // the flags below were right and still are
    activeInHierarchy_ = now;
    for (auto& ch : children_)
        ch->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // The state in the hierarchy decides on callbacks, not activeSelf_. Under an inactive parent,
    // switching a child on gives was = now = false, and no component is notified.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    // The whole subtree is right before any callback runs, so callbacks see the new state everywhere.
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    if (was != now)
        PropagateActive(now);
}

void SceneObject::PropagateActive(bool active) {
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (active)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject& ch = *children_[i];
        // A child that is switched off itself did not change with its parent and is skipped with
        // its subtree. The second test skips a child whose state a callback has meanwhile turned
        // the other way.
        if (ch.activeSelf_ && ch.ActiveInHierarchy() == active)
            ch.PropagateActive(active);
    }
}

// Safe to repeat: awoken_ and onEnableCalled_ are set before their callbacks, so a nested call
// does not run them twice. A disabled component still gets Awake, but not OnEnable.
void SceneObject::ActivateComponent(Component& c) {
    if (c.IsDestroyed() || c.buildPending_)
        return;
    Ref<Component> ref(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or switched off its object, so both are checked
        // again before c is touched.
        if (!ref.GetLive() || !ActiveInHierarchy())
            return;
    }
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

// OnDisable runs only if OnEnable did, and clearing the flag lets a later activation call OnEnable
// again. Routines are stopped even for a component that was never enabled.
void SceneObject::DeactivateComponent(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (Engine* e = Engine::TryGet())
        e->Routines().StopAll(c);
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    if (Engine* e = Engine::TryGet())
        e->Track(ref);
    components_.push_back(std::move(c));
    // A component added to an inactive object is not woken here; PropagateActive does that when
    // the object becomes active.
    if (g_buildDepth > 0) {
        ref.buildPending_ = true;
        BuildPending().emplace_back(&ref);
    } else if (ActiveInHierarchy() && !IsDestroyed()) {
        ActivateComponent(ref);
    }
    return ref;
}

SceneObject::BuildScope::BuildScope() {
    ++g_buildDepth;
}

SceneObject::BuildScope::~BuildScope() {
    if (--g_buildDepth > 0)
        return;
    // The queue is emptied before any Awake runs, so a scope opened inside a callback starts with
    // a fresh one.
    auto pending = std::move(BuildPending());
    BuildPending().clear();
    // All flags are lifted before the first Awake. If that Awake activates another object, its
    // queued components can wake at once, and the loop below then finds them already awake.
    for (auto& r : pending)
        if (Component* c = r.Get())
            c->buildPending_ = false;
    for (auto& r : pending) {
        Component* c = r.GetLive();
        if (c && c->GetObject().ActiveInHierarchy())
            c->GetObject().ActivateComponent(*c);
    }
}

// Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this object. Among
// children of the same name the first live one is taken, with no return to the others if the rest
// of the path fails there.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->IsDestroyed() && ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next)
            return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_)
        ch->SetSceneRecursive(scene);
}

// Takes the owning pointer out of the old list, puts it into the new one, then brings scene and
// active flags up to date before callbacks. It does not look for cycles; Transform::SetParent does
// that beforehand.
void SceneObject::SetParentInternal(SceneObject* parent, int index) {
    bool was = ActiveInHierarchy();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& ch = parent_->children_;
        auto it = std::find_if(ch.begin(), ch.end(), [&](auto& u) { return u.get() == this; });
        if (it == ch.end())
            return;
        self = std::move(*it);
        ch.erase(it);
    } else if (scene_) {
        self = scene_->TakeRoot(*this);
    }
    if (!self)
        return;
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        auto& ch = parent->children_;
        // Checked after removal from the old list, so a move within one parent counts without the
        // object. With 3 children left, -1 or 5 becomes 3, the end.
        if (index < 0 || index > static_cast<int>(ch.size()))
            index = static_cast<int>(ch.size());
        ch.insert(ch.begin() + index, std::move(self));
    } else {
        Scene* target = scene_;
        parent_ = nullptr;
        if (!target) {
            Engine* e = Engine::TryGet();
            if (!e)
                return;
            target = &e->Scenes().SceneForNewObjects();
        }
        target->AddRoot(std::move(self), index);
    }
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    if (was != now && !IsDestroyed())
        PropagateActive(now);
}

void SceneObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (auto& c : components_)
        c->MarkDestroyed();
    for (auto& ch : children_)
        ch->MarkTreeDestroyed();
}

// Runs an object's components before its children. destroyHandled_ is set first, so a second pass,
// or one started from a callback, skips the component. One that never woke gets no OnDestroy.
void SceneObject::RunDestroyCallbacks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyHandled_)
            continue;
        c.destroyHandled_ = true;
        DeactivateComponent(c);
        if (c.awoken_)
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RunDestroyCallbacks();
}

void SceneObject::Destroy(SceneObject& object) {
    if (object.IsDestroyed())
        return;
    Engine* e = Engine::TryGet();
    if (!e) {
        DestroyImmediate(object);
        return;
    }
    // Marked at once, so lookups skip the tree from now on, although the memory stays until the
    // queue is worked off.
    object.MarkTreeDestroyed();
    e->QueueDestroy(object);
}

void SceneObject::Destroy(Component& component) {
    if (component.IsDestroyed())
        return;
    component.MarkDestroyed();
    if (Engine* e = Engine::TryGet())
        e->QueueDestroy(component);
}

void SceneObject::DestroyImmediate(SceneObject& object) {
    Ref<SceneObject> ref(&object);
    object.MarkTreeDestroyed();
    object.RunDestroyCallbacks();
    // A callback may have freed the object already, so it is looked up again through the
    // reference.
    SceneObject* o = ref.Get();
    if (!o)
        return;
    if (o->parent_) {
        auto& ch = o->parent_->children_;
        auto it = std::find_if(ch.begin(), ch.end(), [&](auto& u) { return u.get() == o; });
        if (it != ch.end()) {
            // The pointer leaves the list before the object dies at the end of the block, so
            // destructors do not run in the middle of the erase.
            auto doomed = std::move(*it);
            ch.erase(it);
        }
    } else if (o->scene_) {
        auto doomed = o->scene_->TakeRoot(*o);
    }
}

SceneObject* SceneObject::Find(std::string_view name) {
    Engine* e = Engine::TryGet();
    if (!e)
        return nullptr;
    std::string_view first = name;
    std::string_view rest;
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
        first = name.substr(0, slash);
        rest = name.substr(slash + 1);
    }
    SceneObject* found = nullptr;
    // Depth first, parents before children. An inactive object hides its subtree, and if "A/B"
    // finds an A without B, the search goes on below that A and beyond it.
    auto visit = [&](auto&& self, SceneObject& o) -> void {
        if (found || o.IsDestroyed() || !o.ActiveInHierarchy())
            return;
        if (o.name_ == first) {
            SceneObject* hit = rest.empty() ? &o : o.FindChild(rest);
            if (hit && hit->ActiveInHierarchy()) {
                found = hit;
                return;
            }
        }
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    for (Scene* s : e->Scenes().AllScenes())
        for (SceneObject* root : s->Roots())
            visit(visit, *root);
    return found;
}

void SceneObject::DontDestroyOnLoad(SceneObject& object) {
    Engine* e = Engine::TryGet();
    if (!e)
        return;
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    e->Scenes().MoveToPersistent(*root);
}

}  // namespace engine
