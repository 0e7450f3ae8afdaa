#pragma once

#include <mutex>

#include "core/TypeName.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Game {

// A process-wide scene-object singleton: the first Instance() takes the T found in the loaded scenes,
// or makes a scene object named after T with a T on it.
template <class T>
class Singleton : public engine::Component {
  public:
    static T& Instance() {
        std::lock_guard lock(mutex_);
        T* t = instance_.GetLive();
        if (!t) {
            t = FindInScenes();
            if (!t) {
                engine::SceneObject& obj = engine::SceneObject::Create(::Game::TypeName<T>());
                t = &obj.AddComponent<T>();
            }
            instance_ = t;
        }
        return *t;
    }
    // The instance if one is known or can be found; never creates one.
    static T* Existing() {
        std::lock_guard lock(mutex_);
        T* t = instance_.GetLive();
        if (!t) {
            t = FindInScenes();
            if (t)
                instance_ = t;
        }
        return t;
    }

  private:
    static T* FindInScenes() {
        engine::Engine* e = engine::Engine::TryGet();
        if (!e)
            return nullptr;
        for (engine::Scene* s : e->Scenes().AllScenes())
            for (engine::SceneObject* root : s->Roots())
                if (!root->IsDestroyed())
                    for (T* t : root->GetComponentsInChildren<T>())
                        if (!t->IsDestroyed())
                            return t;
        return nullptr;
    }

    static inline engine::Ref<T> instance_;
    static inline std::mutex mutex_;
};

}  // namespace Game
