#include "app/behaviours/LoadingBehaviour.h"

#include "core/events/EventManager.h"
#include "engine/ui/Image.h"

namespace Game {

void LoadingBehaviour::Start() {
    onSceneLoadingRelease = EventManager::SceneLoadingEvent.Subscribe([this](int, int value) {
        if (engine::Image* image = m_LoadImage.Get())
            image->fillAmount = static_cast<float>(value) / 100.f;
    });
}

void LoadingBehaviour::OnDestroy() {
    onSceneLoadingRelease.Release();
}

}  // namespace Game
