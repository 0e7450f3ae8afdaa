#pragma once

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace Game {

// The object at `path` under `root`; a missing one is logged with the path.
inline engine::SceneObject* FindObject(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* o = root.FindChild(path);
    if (!o)
        engine::Log::Error(root.Name() + ": missing " + path);
    return o;
}

// The component T of the object at `path` under `root`; a missing one is logged with the path, so a
// broken template names what it lacks.
template <class T>
T* FindComponent(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* o = root.FindChild(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c)
        engine::Log::Error(root.Name() + ": missing " + path);
    return c;
}

}  // namespace Game
