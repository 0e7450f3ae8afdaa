#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"

namespace Game {

// Makes `prefab` under `parent` and returns its view component T. A missing prefab, or one without that
// view, is logged as "<owner>: the prefab <prefab> is missing / has no <viewName>; the page stays empty"
// and whatever was made is removed again.
template <class T>
T* InstantiateView(std::string_view prefab, engine::SceneObject& parent, std::string_view owner,
                   std::string_view viewName) {
    engine::SceneObject* made = engine::Instantiate(prefab, &parent);
    T* view = made ? made->GetComponent<T>() : nullptr;
    if (!view) {
        engine::Log::Error(std::string(owner) + ": the prefab " + std::string(prefab) +
                           (made ? " has no " + std::string(viewName) : std::string(" is missing")) +
                           "; the page stays empty");
        if (made)
            engine::SceneObject::Destroy(*made);
    }
    return view;
}

}  // namespace Game
