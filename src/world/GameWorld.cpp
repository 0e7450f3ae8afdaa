/*
 * Runs the life of a world: start-up in a fixed order, the frame loops, and a disposal that is
 * kept apart from the freeing of memory. Each created object has an entry that owns it, while the
 * frame lists hold plain pointers to the same object. On disposal the owner moves to the
 * graveyard, so code still running inside the object stays valid until a later tick or the world's
 * destructor.
 */
#include "world/GameWorld.h"

#include <algorithm>

#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "engine/core/Guard.h"
#include "world/AudioMgr.h"
#include "world/LoaderAssetMgr.h"
#include "world/PoolMgr.h"
#include "world/SaveMgr.h"
#include "world/WorldServices.h"

namespace Game {

GameWorld::GameWorld() : context_(std::make_unique<Injection::Context>()) {}

GameWorld::~GameWorld() {
    if (!disposed_)
        Dispose();
    // What the objects still point at dies with them, in reverse order of creation.
    while (!graveyard_.empty())
        graveyard_.pop_back();
}

// Until the injector exists, CreateService only queues its installs, including those made by
// `services` in AfterPool and AfterAssetLoader. They run here in creation order, and ApplyInstall
// follows once the injector and the context are installed too. SaveMgr comes last because it is
// injected as soon as it is made.
void GameWorld::StartWorld(WorldServices* services) {
    m_Timer = CreateService<Core::Timer>();
    m_PoolMgr = CreateService<PoolMgr>();
    if (services)
        services->AfterPool(*this);
    m_LoaderAssetMgr = CreateService<LoaderAssetMgr>();
    if (services)
        services->AfterAssetLoader(*this);
    m_AudioMgr = CreateService<AudioMgr>();
    m_GameStateManager = CreateService<GameStateManager>();

    m_Injector = std::make_unique<Injection::Injector>(*context_);
    auto installs = std::move(pendingInstalls_);
    pendingInstalls_.clear();
    for (auto& install : installs)
        install();
    context_->Install(m_Injector.get());
    // The injected states ask for the context itself.
    context_->Install(context_.get());
    context_->ApplyInstall();

    m_SaveMgr = CreateInjected<SaveMgr>();
    if (services)
        services->AfterSave(*this);
}

// Matches the exact class an object was created as, so asking for a base class does not find a
// derived one.
void* GameWorld::FirstOf(std::type_index type) const {
    for (auto& e : entries_)
        if (e.type == type)
            return e.object;
    return nullptr;
}

size_t GameWorld::CountOf(std::type_index type) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.type == type; }));
}

// New calls this after Awake and Start, so an object that another creates in its Awake is
// registered before its creator. Classes first registered that way are disposed after the
// creator's class.
void GameWorld::Register(Entry entry) {
    if (std::find(typeOrder_.begin(), typeOrder_.end(), entry.type) == typeOrder_.end())
        typeOrder_.push_back(entry.type);
    entries_.push_back(std::move(entry));
}

void GameWorld::Update() {
    // Runs before any object is updated, when what was released since the last tick is no longer
    // needed by that tick's calls.
    FreeGraveyard();
    if (disposed_)
        return;
    if (!m_Awakes.empty()) {
        auto awakes = std::move(m_Awakes);
        m_Awakes.clear();
        for (IAwake* a : awakes) {
            if (disposed_)
                return;
            if (m_Injector)
                m_Injector->Inject(dynamic_cast<Injection::Injectable*>(a));
            a->Awake();
        }
    }
    if (!m_Starts.empty()) {
        auto starts = std::move(m_Starts);
        m_Starts.clear();
        for (IStart* s : starts) {
            if (disposed_)
                return;
            if (m_Injector)
                m_Injector->Inject(dynamic_cast<Injection::Injectable*>(s));
            s->Start();
        }
    }
    // The length is read anew: an update may add objects, or end the world.
    for (size_t i = 0; !disposed_ && i < m_Updates.size(); ++i)
        m_Updates[i]->Update();
}

void GameWorld::LateUpdate() {
    // Indexed because a call may add an object and make the vector grow, which would leave an
    // iterator dangling.
    for (size_t i = 0; !disposed_ && i < m_LateUpdates.size(); ++i)
        m_LateUpdates[i]->LateUpdate();
}

void GameWorld::FixedUpdate() {
    for (size_t i = 0; !disposed_ && i < m_FixedUpdates.size(); ++i)
        m_FixedUpdates[i]->FixedUpdate();
}

void GameWorld::Dispose() {
    if (disposed_)
        return;
    // Set before anything is disposed: a nested Dispose returns at once, and a frame loop that is
    // still running stops after its current call.
    disposed_ = true;
    // Grouped by class, then reversed: creating A1, B1, A2 gives the list A1, A2, B1 and the
    // disposal order B1, A2, A1. Collecting the pointers first keeps the loop valid if a Dispose
    // releases other objects and changes entries_.
    std::vector<Disposable*> disposables;
    for (auto& type : typeOrder_)
        for (auto& e : entries_)
            if (e.type == type && e.disposable)
                disposables.push_back(e.disposable);
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it)
        engine::Guarded("dispose", [&] { (*it)->Dispose(); });
    // Memory goes at the end of the frame (with the world itself): a timer callback may be what
    // disposed the world, and it is still running.
    for (auto& e : entries_)
        graveyard_.push_back(std::move(e.owner));
    entries_.clear();
    typeOrder_.clear();
    pendingInstalls_.clear();
    // Closed only after the objects' own Dispose calls, which may still need the context or the
    // injector.
    context_->Dispose();
    if (m_Injector)
        m_Injector->Dispose();
    m_Updates.clear();
    m_LateUpdates.clear();
    m_Awakes.clear();
    m_Starts.clear();
    m_FixedUpdates.clear();
}

void GameWorld::DisposeRaw(void* object) {
    // Entries store the address of the whole object, which is why the caller casts to void*
    // dynamically. Null matches no entry and ends in the trace below.
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return object && e.object == object; });
    if (it == entries_.end()) {
        engine::Log::Trace("回收对象错误！");
        return;
    }
    // Taken out of the registry before its Dispose runs, so a nested release of the same object
    // finds nothing and returns.
    Entry e = std::move(*it);
    entries_.erase(it);
    // When the last instance goes, its class loses its place; if created again, it joins at the
    // end of the order.
    if (std::none_of(entries_.begin(), entries_.end(), [&](auto& x) { return x.type == e.type; }))
        std::erase(typeOrder_, e.type);
    // With several bases, an IUpdate pointer can differ from the object's own address, so it is
    // cast back before comparing.
    std::erase_if(m_Updates, [&](IUpdate* u) { return dynamic_cast<void*>(u) == object; });
    std::erase_if(m_LateUpdates, [&](ILateUpdate* u) { return dynamic_cast<void*>(u) == object; });
    std::erase_if(m_FixedUpdates, [&](IFixedUpdate* u) { return dynamic_cast<void*>(u) == object; });
    if (e.disposable)
        e.disposable->Dispose();
    graveyard_.push_back(std::move(e.owner));
}

void GameWorld::FreeGraveyard() {
    if (disposed_)
        return;  // the world's own end frees them, in reverse order
    while (!graveyard_.empty())
        graveyard_.pop_back();
}

}  // namespace Game
