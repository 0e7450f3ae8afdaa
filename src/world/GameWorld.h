#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Lifecycle.h"
#include "core/TypeName.h"
#include "engine/log/Log.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"
#include "world/injection/WorldFlags.h"

namespace Game {

namespace Core {
class Timer;
}
class PoolMgr;
class LoaderAssetMgr;
class AudioMgr;
class GameStateManager;
class SaveMgr;
class WorldServices;

// Holds the long-lived objects of one world: creates them by class, keeps one of each Single class,
// injects them, drives the frame lists and disposes everything in reverse order of creation.
class GameWorld : public Disposable {
  public:
    GameWorld();
    ~GameWorld() override;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Makes the world's own managers and installs them; `services` adds those of the layers above at
    // their places. Without it the world has its own managers only.
    void StartWorld(WorldServices* services = nullptr);

    // A manager of the first group: made now, installed with the others of that group in creation
    // order once StartWorld has made them all (at once when the world has started).
    template <class T>
    T* CreateService() {
        T* p = Create<T>();
        if (m_Injector)
            context_->Install(p);
        else
            pendingInstalls_.push_back([this, p] { context_->Install(p); });
        return p;
    }
    // A manager that needs the first group: made, installed and injected at once.
    template <class T>
    T* CreateInjected() {
        T* p = Create<T>();
        context_->Install(p);
        if (m_Injector)
            m_Injector->Inject(p);
        return p;
    }

    template <class T>
    T* Create() {
        constexpr Injection::WorldFlags flags = Injection::FlagsOf<T>();
        if constexpr (Injection::Has(flags, Injection::WorldFlags::Single)) {
            if (void* existing = FirstOf(std::type_index(typeid(T))))
                return static_cast<T*>(existing);
        }
        return New<T>();
    }

    void Update();
    void LateUpdate();
    void FixedUpdate();
    void Dispose() override;
    // Releases one registered object; it is freed on the next world tick, never under its own feet.
    template <class T>
    void Dispose(T* object) {
        DisposeRaw(object ? dynamic_cast<void*>(object) : nullptr);
    }
    bool Disposed() const { return disposed_; }

    template <class T>
    static constexpr bool IsFitAttribute(Injection::WorldFlags marker) {
        return Injection::Has(Injection::FlagsOf<T>(), marker);
    }

    Injection::Context& Context() { return *context_; }
    Injection::Injector* GetInjector() const { return m_Injector.get(); }

    // Instances registered under a class, in creation order (tests and diagnostics).
    size_t CountOf(std::type_index type) const;
    // Classes in order of first registration: the reverse is the order of disposal.
    const std::vector<std::type_index>& ClassOrder() const { return typeOrder_; }
    size_t UpdateCount() const { return m_Updates.size(); }

  private:
    struct Entry {
        std::type_index type;
        void* object;
        Disposable* disposable;
        std::shared_ptr<void> owner;
    };

    template <class T>
    T* New() {
        using Injection::Has;
        using Injection::WorldFlags;
        constexpr WorldFlags flags = Injection::FlagsOf<T>();
        constexpr bool hasCall = Has(flags, Injection::kCallFlags);
        if constexpr (!hasCall && !Has(flags, WorldFlags::Single)) {
            engine::Log::Error(TypeName<T>() + " 实例化出错！");
            return nullptr;
        } else {
            auto owner = std::make_shared<T>();
            T* p = owner.get();
            try {
                if constexpr (Has(flags, WorldFlags::Update)) {
                    static_assert(std::is_base_of_v<IUpdate, T>, "an Update class implements IUpdate");
                    m_Updates.push_back(p);
                }
                if constexpr (Has(flags, WorldFlags::LateUpdate)) {
                    static_assert(std::is_base_of_v<ILateUpdate, T>);
                    m_LateUpdates.push_back(p);
                }
                if constexpr (Has(flags, WorldFlags::FixedUpdate)) {
                    static_assert(std::is_base_of_v<IFixedUpdate, T>);
                    m_FixedUpdates.push_back(p);
                }
                if constexpr (std::is_base_of_v<IAwake, T>) {
                    context_->Install(p);
                    if (m_Injector)
                        m_Injector->Inject(p);
                    p->Awake();
                }
                if constexpr (std::is_base_of_v<IStart, T>) {
                    context_->Install(p);
                    if (m_Injector)
                        m_Injector->Inject(p);
                    p->Start();
                }
            } catch (...) {
                // Never leave a half-made object on a list or in the context.
                Forget(p);
                context_->Uninstall(p);
                throw;
            }
            Disposable* d = nullptr;
            if constexpr (std::is_base_of_v<Disposable, T>)
                d = p;
            Register(Entry{std::type_index(typeid(T)), static_cast<void*>(p), d, std::move(owner)});
            return p;
        }
    }

    template <class T>
    void Forget(T* p) {
        if constexpr (std::is_base_of_v<IUpdate, T>)
            std::erase(m_Updates, static_cast<IUpdate*>(p));
        if constexpr (std::is_base_of_v<ILateUpdate, T>)
            std::erase(m_LateUpdates, static_cast<ILateUpdate*>(p));
        if constexpr (std::is_base_of_v<IFixedUpdate, T>)
            std::erase(m_FixedUpdates, static_cast<IFixedUpdate*>(p));
    }

    void* FirstOf(std::type_index type) const;
    void Register(Entry entry);
    void DisposeRaw(void* object);
    void FreeGraveyard();

    // Registry: classes in order of first registration, instances in creation order.
    std::vector<std::type_index> typeOrder_;
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<void>> graveyard_;

    std::vector<IUpdate*> m_Updates;
    std::vector<ILateUpdate*> m_LateUpdates;
    std::vector<IAwake*> m_Awakes;
    std::vector<IStart*> m_Starts;
    std::vector<IFixedUpdate*> m_FixedUpdates;

    Core::Timer* m_Timer = nullptr;
    LoaderAssetMgr* m_LoaderAssetMgr = nullptr;
    AudioMgr* m_AudioMgr = nullptr;
    GameStateManager* m_GameStateManager = nullptr;
    PoolMgr* m_PoolMgr = nullptr;
    SaveMgr* m_SaveMgr = nullptr;
    std::vector<std::function<void()>> pendingInstalls_;

    std::unique_ptr<Injection::Context> context_;
    std::unique_ptr<Injection::Injector> m_Injector;
    bool disposed_ = false;
};

}  // namespace Game
