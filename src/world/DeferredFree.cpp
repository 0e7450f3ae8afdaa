#include "world/DeferredFree.h"

#include "engine/Engine.h"

namespace Game {

void DeferredFree::Later(std::shared_ptr<void> object) {
    if (engine::Engine* e = engine::Engine::TryGet()) {
        e->GetOrAddSystem<DeferredFree>().pending_.push_back(std::move(object));
        return;
    }
    // No frame will end: keep it for the life of the process rather than free it under a caller.
    static std::vector<std::shared_ptr<void>> kept;
    kept.push_back(std::move(object));
}

}  // namespace Game
