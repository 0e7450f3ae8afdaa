#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/Lifecycle.h"
#include "core/Tools.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "world/EntityBase.h"
#include "world/EntityRegistry.h"
#include "world/GameEntity.h"
#include "world/PoolMgr.h"
#include "world/ViewRef.h"
#include "world/injection/WorldFlags.h"

namespace Injection {
class Context;
class Injector;
}  // namespace Injection

namespace Game {

// Holds the battle's entities by guid, knows which entity a view or scene node belongs to, and answers
// the target queries of the weapons against what the main camera shows.
class EntityMgr : public Disposable, public Injection::Injectable {
  public:
    static constexpr Injection::WorldFlags kWorldFlags = Injection::WorldFlags::Single;
    // Nothing farther than this is ever the nearest target.
    static constexpr float kNearLimit = 1000.f;

    EntityMgr();
    ~EntityMgr() override;

    void InjectFields(Injection::Injector& injector) override;
    // The battle stage that owns this battle; a view arriving after it was disposed gets no entity.
    void SetStage(IBattleStage* stage) { stage_ = stage; }
    int PlayerGuid() const { return stage_ ? stage_->PlayerGuid() : 0; }

    template <class TEntity, class TView>
    void CreateEntity(int guid, GlobalEnum::PoolType poolType, const std::string& resKey,
                      std::function<void(TEntity*)> callBack = {}) {
        Spawn<TView>([guid] { return std::make_shared<TEntity>(guid); }, guid, poolType, resKey,
                     [cb = std::move(callBack)](EntityBase* e) {
                         if (cb)
                             cb(static_cast<TEntity*>(e));
                     });
    }
    // The entity class registered under entityName instead of a compile-time one.
    template <class TView>
    void CreateEntity(const std::string& entityName, int guid, GlobalEnum::PoolType poolType,
                      const std::string& resKey, std::function<void(EntityBase*)> callBack = {}) {
        Spawn<TView>([entityName, guid] { return EntityRegistry::Create(entityName, guid); }, guid, poolType,
                     resKey, std::move(callBack));
    }

    EntityBase* GetEntity(int guid) const;
    EntityBase* GetEntity(const ViewBase* view) const;
    std::vector<EntityBase*> GetAllEntity() const;
    void RemoveEntity(int guid, bool atOnce);
    template <class T>
    void RemoveAllEntities(bool atOnce) {
        std::vector<int> guids;
        for (auto& rec : order_)
            if (dynamic_cast<T*>(rec.entity))
                guids.push_back(rec.entity->Guid());
        for (int g : guids)
            RemoveEntity(g, atOnce);
    }
    size_t Count() const { return entityMap.size(); }

    ViewBase* GetViewByTrans(const engine::Transform* t) const;
    void RegisterTrans2View(const engine::Transform* t, ViewBase* view);

    // What the main camera shows (centre ± half extents); with no camera, the reference view scaled
    // by the screen ratio around the origin.
    engine::Rect ScreenRect() const;
    bool IsInScreen(engine::Vec3 p) const;

    // The scratch lists below stay valid until the next query of the same kind.
    template <class T>
    const std::vector<T*>& GetAllTypeEntity() {
        return Collect<T>(false);
    }
    template <class T>
    const std::vector<T*>& GetInScreenEntity() {
        return Collect<T>(true);
    }
    // The nearest on-screen T from the view (strictly nearer replaces, so the first of equals wins).
    template <class T>
    T* GetNearEntityInScreen(const ViewBase* self) {
        if (!self)
            return nullptr;
        T* best = nullptr;
        float bestDist = kNearLimit;
        for (T* e : GetInScreenEntity<T>()) {
            float d = Distance2D(self, e);
            if (d < bestDist) {
                bestDist = d;
                best = e;
            }
        }
        return best;
    }
    template <class T>
    T* GetNearEntityInScreen(const IEntity* self) {
        auto* ge = dynamic_cast<const GameEntity*>(self);
        return ge ? GetNearEntityInScreen<T>(ge->View()) : nullptr;
    }
    // Exactly count entries: the nearest first, then none for the places beyond the candidates.
    template <class T>
    std::vector<T*> GetNearEntitiesInScreen(const ViewBase* self, int count) {
        if (!self)
            return {};
        auto& list = ScratchOf<T>();
        Collect<T>(true);
        for (T* e : list)
            e->distanceFromPlayer = Distance2D(self, e);
        std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) {
            return a->distanceFromPlayer < b->distanceFromPlayer;
        });
        std::vector<T*> out(static_cast<size_t>(std::max(count, 0)), nullptr);
        for (size_t i = 0; i < out.size() && i < list.size(); ++i)
            out[i] = list[i];
        return out;
    }
    template <class T>
    T* GetRandomEntityInScreen() {
        const auto& list = GetInScreenEntity<T>();
        if (list.empty())
            return nullptr;
        int index = Tools::RandomInt(0, static_cast<int>(list.size()));
        return list[static_cast<size_t>(index)];
    }

    std::vector<ViewBase*> GetAllDelayDisposeView() const;
    void AddDelayDisposeView(ViewBase* view);
    void RemoveDelayDisposeView(ViewBase* view);
    // An entity whose view went back to its pool: freed at the end of the frame.
    void ReleaseEntity(EntityBase* entity);

    void Dispose() override;
    bool Disposed() const { return disposed_; }

  private:
    struct ViewRecord {
        ViewRef<ViewBase> view;
        ViewBase* key;
        EntityBase* entity;
    };

    template <class TView>
    void Spawn(std::function<std::shared_ptr<EntityBase>()> make, int guid, GlobalEnum::PoolType poolType,
               const std::string& resKey, std::function<void(EntityBase*)> callBack) {
        if (!poolMgr) {
            engine::Log::Error("entity " + std::to_string(guid) + ": no pool manager for " + resKey);
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        poolMgr->Spawn<TView>(
            poolType, resKey,
            [this, alive, make = std::move(make), guid, resKey, cb = std::move(callBack)](TView* view) {
                if (alive.expired())
                    return;
                OnView(view, make, guid, resKey, cb);
            });
    }
    void OnView(ViewBase* view, const std::function<std::shared_ptr<EntityBase>()>& make, int guid,
                const std::string& resKey, const std::function<void(EntityBase*)>& callBack);

    template <class T>
    static std::vector<T*>& ScratchOf() {
        static std::vector<T*> list;
        return list;
    }
    // For each type a query asked about, the record's entity as that type (or null), kept beside
    // order_ so that a query casts nothing.
    struct TypeIndexBase {
        virtual ~TypeIndexBase() = default;
        virtual void Append(EntityBase* e) = 0;
        virtual void EraseAt(size_t i) = 0;
        virtual void Clear() = 0;
    };
    template <class T>
    struct TypeIndex final : TypeIndexBase {
        std::vector<T*> cast;
        void Append(EntityBase* e) override { cast.push_back(dynamic_cast<T*>(e)); }
        void EraseAt(size_t i) override { cast.erase(cast.begin() + static_cast<std::ptrdiff_t>(i)); }
        void Clear() override { cast.clear(); }
    };
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    const std::vector<T*>& IndexOf() {
        for (auto& [key, index] : typeIndexes_)
            if (key == TypeKey<T>())
                return static_cast<TypeIndex<T>*>(index.get())->cast;
        auto index = std::make_unique<TypeIndex<T>>();
        for (auto& rec : order_)
            index->Append(rec.entity);
        auto& cast = index->cast;
        typeIndexes_.emplace_back(TypeKey<T>(), std::move(index));
        return cast;
    }
    template <class T>
    const std::vector<T*>& Collect(bool inScreen) {
        auto& list = ScratchOf<T>();
        list.clear();
        // The screen and the hero are the same for every entity of one query.
        const engine::Rect screen = inScreen ? ScreenRect() : engine::Rect{};
        const bool hero = inScreen && HasPlayer();
        const std::vector<T*>& cast = IndexOf<T>();
        for (size_t i = 0; i < order_.size(); ++i) {
            T* t = cast[i];
            if (!t || !order_[i].view)
                continue;
            if (inScreen && !(t->Manager() == this ? hero && OnScreen(screen, t->View()) : t->InScreen()))
                continue;
            list.push_back(t);
        }
        return list;
    }
    bool HasPlayer() const;
    static bool OnScreen(const engine::Rect& screen, const ViewBase* view);
    static bool InRect(const engine::Rect& screen, engine::Vec3 p);
    static float Distance2D(const ViewBase* self, const EntityBase* e);

    PoolMgr* poolMgr = nullptr;
    Injection::Context* context = nullptr;
    IBattleStage* stage_ = nullptr;
    std::unique_ptr<Injection::Injector> injector;

    std::map<int, std::shared_ptr<EntityBase>> entityMap;
    std::vector<ViewRecord> order_;  // view → entity, in arrival order
    std::vector<std::pair<const void*, std::unique_ptr<TypeIndexBase>>> typeIndexes_;
    std::unordered_map<const ViewBase*, EntityBase*> view2EntityMap;
    std::unordered_map<const engine::Transform*, ViewRef<ViewBase>> tran2ViewBase;
    std::vector<ViewRef<ViewBase>> delayDisposeList;
    // Removed entities whose views still wait for DelaiedDispose.
    std::vector<std::shared_ptr<EntityBase>> lingering_;
    std::shared_ptr<bool> alive_;
    bool disposed_ = false;
};

}  // namespace Game
