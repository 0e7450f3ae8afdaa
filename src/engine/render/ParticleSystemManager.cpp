#include "engine/render/ParticleSystemManager.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/InstanceList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSystemManager::FrameUpdate(float dt, float unscaledDt) {
    // `stopped` handlers may destroy or spawn systems: walk a snapshot of handles.
    std::vector<Ref<ParticleSystem>> all;
    for (ParticleSystem* p : InstanceList<ParticleSystem>::All())
        all.emplace_back(p);
    for (auto& ref : all) {
        ParticleSystem* p = ref.GetLive();
        if (p && p->IsActiveAndEnabled())
            p->Simulate(p->unscaledTime ? unscaledDt : dt);
    }
}

}  // namespace engine
