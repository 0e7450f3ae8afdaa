#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Lifecycle.h"
#include "core/events/EventManager.h"
#include "world/Model.h"
#include "world/injection/WorldFlags.h"

namespace Game {

// Model classes the data names, by name: one registration line per class.
class ModelRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Model>(int guid, const BaseTable* table)>;
    template <class T>
    static void Register(const std::string& name) {
        Factories()[name] = [](int guid, const BaseTable* table) { return std::make_shared<T>(guid, table); };
    }
    static const Factory* Find(const std::string& name);

  private:
    static std::map<std::string, Factory>& Factories();
};

// Holds every battle model by guid. Guids count up from 10000 for the life of the process.
class ModelMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;

    static int GetGuid() { return GUID++; }
    // The next guid GetGuid will hand out.
    static int PeekGuid() { return GUID; }

    template <class T>
    T* CreateModel(const ModelInitPropBase* prop) {
        static_assert(std::is_base_of_v<Model, T>);
        if (!prop)
            return nullptr;
        auto model = std::make_shared<T>(GetGuid(), prop);
        return Add(std::move(model));
    }
    // The class registered under `name`; none if the table is none or the name is unknown (logged).
    template <class T>
    T* CreateModel(const std::string& name, const BaseTable* table) {
        if (!table)
            return nullptr;
        const ModelRegistry::Factory* f = ModelRegistry::Find(name);
        if (!f) {
            engine::Log::Error("no model class named " + name);
            return nullptr;
        }
        std::shared_ptr<T> model = std::dynamic_pointer_cast<T>((*f)(GetGuid(), table));
        if (!model) {
            engine::Log::Error("model class " + name + " is not of the asked kind");
            return nullptr;
        }
        return Add(std::move(model));
    }
    template <class T>
    std::vector<T*> CreateModels(const std::vector<const ModelInitPropBase*>& props) {
        std::vector<T*> list;
        for (const ModelInitPropBase* p : props)
            list.push_back(CreateModel<T>(p));
        EventManagerOf<T>::ModelGroupCreateEvent.BroadCastEvent(list);
        return list;
    }

    template <class T = Model>
    T* GetModel(int guid) const {
        auto it = m_ActorMap.find(guid);
        if (it == m_ActorMap.end()) {
            engine::Log::Trace("获取actor失败，没有guid：" + std::to_string(guid) + "的对象");
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.get());
    }
    void RemoveModel(int guid);
    template <class T>
    void RemoveAllModel() {
        std::vector<int> guids;
        for (auto& [guid, m] : m_ActorMap)
            if (dynamic_cast<T*>(m.get()))
                guids.push_back(guid);
        for (int g : guids)
            RemoveModel(g);
    }
    size_t Count() const { return m_ActorMap.size(); }
    void Dispose() override;

  private:
    template <class T>
    T* Add(std::shared_ptr<T> model) {
        T* p = model.get();
        m_ActorMap.emplace(p->Guid(), std::move(model));
        EventManagerOf<T>::ModelCreateEvent.BroadCastEvent(p);
        EventManager::ModelCreateEvent.BroadCastEvent(p);
        return p;
    }

    static inline int GUID = 10000;
    // Guids rise with creation, so the map's order is the creation order.
    std::map<int, std::shared_ptr<Model>> m_ActorMap;
};

}  // namespace Game
