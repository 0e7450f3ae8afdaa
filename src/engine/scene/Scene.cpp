/*
 * Owns the root objects of one scene in order, and adds, removes, reorders or destroys them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> root, int index) {
    root->parent_ = nullptr;
    root->RefreshActiveInHierarchy();
    root->SetSceneRecursive(this);
    // With three roots, -1 and 5 both become 3, which appends.
    if (index < 0 || index > static_cast<int>(roots_.size()))
        index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, std::move(root));
}

// Leaves the object's own scene pointer as it was; AddRoot on the new scene replaces it.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& u) { return u.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

int Scene::RootIndex(const SceneObject& root) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &root)
            return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(SceneObject& root, int index) {
    auto self = TakeRoot(root);
    if (!self)
        return;
    // The index counts the list without the moved root: moving A to 1 in A, B, C gives B, A, C. A
    // negative index means the front, not the end as in AddRoot.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(self));
}

void Scene::DestroyAll() {
    // Callbacks may destroy further roots; walk a snapshot of handles.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : roots_)
        roots.emplace_back(r.get());
    // A callback may have destroyed a later root already; its handle then yields null and is
    // skipped.
    for (auto& r : roots)
        if (SceneObject* o = r.Get())
            SceneObject::DestroyImmediate(*o);
    roots_.clear();
}

}  // namespace engine
