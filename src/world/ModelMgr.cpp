/*
 * Finds model factories by name and takes models out of the guid map. A removed model leaves the
 * map first, is then disposed, and is finally handed to DeferredFree, so its memory is not given
 * up here.
 */
#include "world/ModelMgr.h"

#include "engine/core/Guard.h"
#include "world/DeferredFree.h"

namespace Game {

std::map<std::string, ModelRegistry::Factory>& ModelRegistry::Factories() {
    // Built on first use, so classes registered during static initialisation find the map ready.
    static std::map<std::string, Factory> map;
    return map;
}

const ModelRegistry::Factory* ModelRegistry::Find(const std::string& name) {
    auto& map = Factories();
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

void ModelMgr::RemoveModel(int guid) {
    auto it = m_ActorMap.find(guid);
    if (it == m_ActorMap.end()) {
        engine::Log::Trace("删除actor失败，没有guid：" + std::to_string(guid) + "的对象");
        return;
    }
    // Once erased, the guid finds nothing, so a nested RemoveModel from the model's Dispose only
    // logs.
    std::shared_ptr<Model> model = std::move(it->second);
    m_ActorMap.erase(it);
    engine::Guarded("dispose model " + std::to_string(guid), [&] { model->Dispose(); });
    DeferredFree::Later(std::move(model));
}

void ModelMgr::Dispose() {
    // The loop walks a local map, so a model that removes others while being disposed cannot
    // invalidate it. Models go in rising guid order, oldest first.
    auto models = std::move(m_ActorMap);
    m_ActorMap.clear();
    for (auto& entry : models) {
        std::shared_ptr<Model>& m = entry.second;
        engine::Guarded("dispose model " + std::to_string(entry.first), [&] { m->Dispose(); });
        DeferredFree::Later(std::move(m));
    }
}

}  // namespace Game
