/*
 * Checks how a world creates, injects, updates and disposes its objects, and how the injection
 * context finds them. In a started world, Create fills the injected fields, runs Awake and only
 * then registers the object; Update drives those marked for it, and Dispose ends them in reverse
 * order of creation while their memory stays until the world itself goes. The helper classes
 * report through a shared journal or their own counters. Some reach their world or timer through a
 * static pointer, which a test must set before the object uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "world/AudioMgr.h"
#include "world/GameWorld.h"
#include "world/LoaderAssetMgr.h"
#include "world/PoolMgr.h"
#include "world/SaveMgr.h"
#include "world/WorldServices.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

using Injection::WorldFlags;

namespace {

// Shared by the tests in this file, because the helpers' Dispose has no other way to reach the
// running test. It outlives each test, so the fixture empties it in SetUp.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Has neither Update nor Awake: the Single flag alone is enough for Create to accept a class.
struct Counter : Game::Disposable, Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Single;
    void Dispose() override { Journal().push_back("dispose Counter"); }
    int value = 0;
};

// On the frame list as well as Single. Its tick count shows whether a pass over that list got as
// far as this object.
struct Ticker : Game::Disposable, Game::IUpdate, Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Update | WorldFlags::Single;
    void Update() override { ++ticks; }
    void Dispose() override { Journal().push_back("dispose Ticker"); }
    int ticks = 0;
};

// Awake may rely on its injected fields, and it runs before the object is registered.
struct Watcher : Game::Disposable, Game::IAwake, Game::IUpdate, Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Update | WorldFlags::Awake;
    // Awake reads through this pointer, so it must be set before the first Create of this class.
    static inline Game::GameWorld* world = nullptr;
    void InjectFields(Injection::Injector& injector) override { counter = injector.Get<Counter>(); }
    void Awake() override {
        sawCounter = counter != nullptr;
        registeredDuringAwake = world->CountOf(typeid(Watcher));
    }
    void Update() override { ++ticks; }
    void Dispose() override { Journal().push_back("dispose Watcher"); }
    Counter* counter = nullptr;
    bool sawCounter = false;
    // Starts at a value the tests do not expect, so that an Awake that never ran cannot pass for a
    // count of 0.
    size_t registeredDuringAwake = 99;
    int ticks = 0;
};

struct Plain {};  // neither Single nor a call marker

// Ends the world from inside the world's own pass over the frame list, while that pass is still on
// the call stack.
struct Ender : Game::IUpdate {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Update;
    static inline Game::GameWorld* world = nullptr;
    void Update() override { world->Dispose(); }
};

struct NeedsMissing : Game::IAwake, Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Awake;
    struct Absent {};
    // Absent is installed nowhere, so this Get throws and the creation ends before Awake.
    void InjectFields(Injection::Injector& injector) override { injector.Get<Absent>(); }
    void Awake() override {}
};

class GameWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    // Made with the fixture, so it records from before a test's world exists until after that
    // world has gone.
    engine::LogCapture log;
};

TEST_F(GameWorldTest, SingleClassesAreCreatedOncePerWorld) {
    Game::GameWorld a;
    Counter* first = a.Create<Counter>();
    EXPECT_EQ(first, a.Create<Counter>());
    EXPECT_EQ(a.CountOf(typeid(Counter)), 1u);
    // Both worlds are alive at the comparison, so the two addresses cannot coincide through reused
    // memory.
    Game::GameWorld b;
    EXPECT_NE(first, b.Create<Counter>());
}

TEST_F(GameWorldTest, ClassWithoutMarkersIsRefusedWithItsName) {
    Game::GameWorld w;
    EXPECT_EQ(w.Create<Plain>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Plain 实例化出错！"));
}

TEST_F(GameWorldTest, AwakeRunsInjectedBeforeRegistrationAndUpdateListIsDriven) {
    Game::GameWorld w;
    Watcher::world = &w;
    Injection::Injector injector(w.Context());
    Counter* counter = w.Create<Counter>();
    w.Context().Install(counter);
    // The counter and an injector are both in the context now, so a lookup could succeed. The
    // field stays null because this world has no injector of its own to run InjectFields.
    w.Context().Install(&injector);
    Watcher* watcher = w.Create<Watcher>();
    ASSERT_NE(watcher, nullptr);
    // No world injector yet: Awake ran uninjected. StartWorld's injector is what normally fills it.
    EXPECT_FALSE(watcher->sawCounter);
    EXPECT_EQ(watcher->registeredDuringAwake, 0u);
    EXPECT_EQ(w.CountOf(typeid(Watcher)), 1u);
    w.Update();
    w.Update();
    EXPECT_EQ(watcher->ticks, 2);
}

TEST_F(GameWorldTest, StartedWorldInjectsBeforeAwake) {
    Game::GameWorld w;
    w.StartWorld();
    Watcher::world = &w;
    // Create makes the counter part of the world, but Install is what lets the injector find it.
    // Without it, the Get in the watcher's InjectFields would throw.
    w.Context().Install(w.Create<Counter>());
    Watcher* watcher = w.Create<Watcher>();
    EXPECT_TRUE(watcher->sawCounter);
    EXPECT_EQ(watcher->registeredDuringAwake, 0u);
}

TEST_F(GameWorldTest, DisposeRunsInReverseCreationOrderAndEmptiesTheLists) {
    {
        Game::GameWorld w;
        Watcher::world = &w;
        Ticker* ticker = w.Create<Ticker>();
        w.Create<Counter>();
        w.Create<Watcher>();
        w.Dispose();
        EXPECT_EQ(Journal(),
                  (std::vector<std::string>{"dispose Watcher", "dispose Counter", "dispose Ticker"}));
        EXPECT_EQ(w.UpdateCount(), 0u);
        // A stray tick after the end does nothing, and the objects still exist until the world goes.
        w.Update();
        EXPECT_EQ(ticker->ticks, 0);
        // This second call, and then the destructor at the end of the block, must not dispose the
        // three objects again: the journal stays at 3 entries.
        w.Dispose();
        EXPECT_EQ(Journal().size(), 3u);
    }
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(GameWorldTest, DisposingFromInsideAnUpdateStopsThePassSafely) {
    Game::GameWorld w;
    Ender::world = &w;
    // Made before the ticker and so updated before it. The ticker is still due in the same pass
    // when the world ends, and must be skipped.
    w.Create<Ender>();
    Ticker* after = w.Create<Ticker>();
    w.Update();
    EXPECT_TRUE(w.Disposed());
    EXPECT_EQ(after->ticks, 0);
}

TEST_F(GameWorldTest, MissingDependencyFailsTheCreationAndLeavesNothingBehind) {
    Game::GameWorld w;
    w.StartWorld();
    // The started world may have managers of its own on the frame list, so the count afterwards is
    // compared with this one and not with 0.
    size_t updates = w.UpdateCount();
    // The error reaches the caller, and the half-made object must not stay in the world's count,
    // the context or the frame list.
    EXPECT_THROW(w.Create<NeedsMissing>(), Injection::InjectionError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing installed for Absent"));
    EXPECT_EQ(w.CountOf(typeid(NeedsMissing)), 0u);
    EXPECT_FALSE(w.Context().Has<NeedsMissing>());
    EXPECT_EQ(w.UpdateCount(), updates);
}

TEST_F(GameWorldTest, ReleasingOneObject) {
    Game::GameWorld w;
    Counter* c = w.Create<Counter>();
    // Same class as c but not made by this world: release has to go by the object, or c would be
    // disposed in its place.
    Counter stranger;
    w.Dispose(&stranger);
    EXPECT_TRUE(Journal().empty());
#ifndef EMBERWAKE_NO_TRACE
    // The message is expected only in builds with tracing; the refusal itself holds in both.
    EXPECT_TRUE(log.Contains("回收对象错误！"));
#endif
    w.Dispose(c);
    EXPECT_EQ(Journal(), std::vector<std::string>{"dispose Counter"});
    EXPECT_EQ(w.CountOf(typeid(Counter)), 0u);
    EXPECT_NE(w.Create<Counter>(), nullptr);
}

// Seen from another manager's Dispose: the clock still runs while everything else goes.
struct TimerWatcher : Game::Disposable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Single;
    static inline Game::Core::Timer* timer = nullptr;
    // Starts false, so the test also fails if Dispose is never called.
    static inline bool timerAliveAtDispose = false;
    void Dispose() override { timerAliveAtDispose = !timer->Disposed(); }
};

class WorldWithTimer : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Clock::Install(&clock);
    }
    // The clock is a member of the fixture, so the installed pointer must be cleared before the
    // fixture goes.
    void TearDown() override { engine::Clock::Install(nullptr); }
    engine::ManualClock clock;
};

TEST_F(WorldWithTimer, TimerIsDisposedLast) {
    Game::GameWorld w;
    // Made first and therefore disposed last, since disposal runs backwards; the watcher made
    // after it still finds the timer alive.
    TimerWatcher::timer = w.Create<Game::Core::Timer>();
    w.Create<TimerWatcher>();
    w.Dispose();
    EXPECT_TRUE(TimerWatcher::timerAliveAtDispose);
    EXPECT_TRUE(TimerWatcher::timer->Disposed());
}

TEST_F(WorldWithTimer, TimerCallbackMayEndTheWorld) {
    // Lives outside the block because the second task refers to it and it is checked again once
    // the world has been destroyed.
    bool later = false;
    {
        Game::GameWorld w;
        auto* timer = w.Create<Game::Core::Timer>();
        Ticker* ticker = w.Create<Ticker>();
        // Both tasks are due after 0.1 and the clock moves by 0.2, so a single Update finds both
        // ready. The first ends the world, and the second must then not run.
        timer->AddTask(0.1, false, Game::Core::Delegate([&] { w.Dispose(); }), false, false);
        timer->AddTask(0.1, false, Game::Core::Delegate([&] { later = true; }), false, false);
        clock.Advance(0.2);
        w.Update();
        EXPECT_TRUE(w.Disposed());
        EXPECT_TRUE(timer->Disposed());
        // Nothing after the callback ran: neither the next task nor the next object on the frame list.
        EXPECT_FALSE(later);
        EXPECT_EQ(ticker->ticks, 0);
        w.Update();
    }
    EXPECT_FALSE(later);
}

TEST(InjectionContext, LooksUpByExactRunTimeClass) {
    struct Base : Injection::Injectable {};
    struct Derived : Base {};
    Injection::Context ctx;
    Derived d;
    Base* asBase = &d;
    // The pointer's type is Base, but the object is filed under its run-time class, Derived.
    ctx.Install(asBase);
    EXPECT_EQ(ctx.TryGet<Derived>(), &d);
    // Asking for the base does not find the derived object. TryGet reports the miss as null, while
    // Get below throws.
    EXPECT_EQ(ctx.TryGet<Base>(), nullptr);
    engine::LogCapture log;
    EXPECT_THROW(ctx.Get<Base>(), Injection::InjectionError);
    // Installing again under the same class replaces the object.
    Derived other;
    ctx.Install(&other);
    EXPECT_EQ(ctx.Get<Derived>(), &other);
    EXPECT_EQ(ctx.Count(), 1u);
}

// Stand-ins for the managers of the layers above: each remembers what was there when it was injected.
struct EarlyService : Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Single;
    void InjectFields(Injection::Injector& injector) override {
        timer = injector.Get<Game::Core::Timer>();
        audio = injector.Get<Game::AudioMgr>();
    }
    Game::Core::Timer* timer = nullptr;
    Game::AudioMgr* audio = nullptr;  // made after this one, yet there when the group is injected
};
// Adds nothing but a class of its own: the context files objects by exact class, so both services
// can be installed side by side.
struct LaterEarlyService : EarlyService {};
struct LateService : Injection::Injectable {
    static constexpr WorldFlags kWorldFlags = WorldFlags::Single;
    // Both classes must be installed by the time this runs, as a failed Get throws.
    void InjectFields(Injection::Injector& injector) override {
        save = injector.Get<Game::SaveMgr>();
        early = injector.Get<EarlyService>();
    }
    Game::SaveMgr* save = nullptr;
    EarlyService* early = nullptr;
};

struct Services : Game::WorldServices {
    void AfterPool(Game::GameWorld& w) override {
        // Made but not yet installed: at this hook the first group is still being put together, so
        // a service created here cannot be injected until later.
        poolMadeNotInstalled = w.CountOf(typeid(Game::PoolMgr)) == 1 && !w.Context().Has<Game::PoolMgr>();
        early = w.CreateService<EarlyService>();
    }
    void AfterAssetLoader(Game::GameWorld& w) override { laterEarly = w.CreateService<LaterEarlyService>(); }
    void AfterSave(Game::GameWorld& w) override { late = w.CreateInjected<LateService>(); }
    bool poolMadeNotInstalled = false;
    EarlyService* early = nullptr;
    LaterEarlyService* laterEarly = nullptr;
    LateService* late = nullptr;
};

TEST_F(GameWorldTest, ServicesOfTheLayersAboveJoinTheWorldAtTheirPlaces) {
    Game::GameWorld w;
    Services s;
    w.StartWorld(&s);
    // The world's own six managers in order of creation, with the three services at the places of
    // their hooks: after the pool, after the asset loader and after the save manager.
    const std::vector<std::type_index> order = {
        typeid(Game::Core::Timer),      typeid(Game::PoolMgr),     typeid(EarlyService),
        typeid(Game::LoaderAssetMgr),   typeid(LaterEarlyService), typeid(Game::AudioMgr),
        typeid(Game::GameStateManager), typeid(Game::SaveMgr),     typeid(LateService)};
    EXPECT_EQ(w.ClassOrder(), order);
    EXPECT_TRUE(s.poolMadeNotInstalled);
    // The first group is installed together, then injected: each sees the whole group.
    ASSERT_NE(s.early, nullptr);
    EXPECT_EQ(s.early->timer, w.Context().Get<Game::Core::Timer>());
    EXPECT_EQ(s.early->audio, w.Context().Get<Game::AudioMgr>());
    EXPECT_EQ(s.laterEarly->timer, s.early->timer);
    EXPECT_EQ(w.Context().Get<LaterEarlyService>(), s.laterEarly);
    ASSERT_NE(s.late, nullptr);
    EXPECT_EQ(s.late->save, w.Context().Get<Game::SaveMgr>());
    EXPECT_EQ(s.late->early, s.early);
}

TEST_F(GameWorldTest, WithoutServicesTheWorldHasItsOwnManagersOnly) {
    Game::GameWorld w;
    w.StartWorld();
    EXPECT_EQ(w.ClassOrder().size(), 6u);
    EXPECT_NE(w.Context().TryGet<Game::SaveMgr>(), nullptr);
    // The context can be found in itself, so an injected class may ask for it like for any other
    // object.
    EXPECT_NE(w.Context().TryGet<Injection::Context>(), nullptr);
}

// The world's models reach the tables this way without their header (world/GameModel.cpp).
struct OnlyDeclared : Injection::Injectable {};

OnlyDeclared* FindDeclared(const Injection::Context& ctx) {
    return ctx.TryGetDeclared<OnlyDeclared>();
}

struct DeclaredChild : OnlyDeclared {};

TEST(InjectionContext, DeclaredLookupFindsWhatWasInstalledAsItsExactClass) {
    Injection::Context ctx;
    EXPECT_EQ(FindDeclared(ctx), nullptr);
    OnlyDeclared a;
    ctx.Install(&a);
    EXPECT_EQ(FindDeclared(ctx), &a);
    OnlyDeclared b;
    ctx.Install(&b);
    EXPECT_EQ(FindDeclared(ctx), &b);
    // Leaves nothing behind: a was replaced by b and does not come back.
    ctx.Uninstall(&b);
    EXPECT_EQ(FindDeclared(ctx), nullptr);
    // Through a pointer to a base, the exact class is not known at install: the lookup finds nothing.
    DeclaredChild child;
    OnlyDeclared* asBase = &child;
    ctx.Install(asBase);
    EXPECT_EQ(FindDeclared(ctx), nullptr);
    // The pointer said OnlyDeclared while the object is a DeclaredChild. The declared lookup needs
    // the two to agree at install, so neither class finds it.
    EXPECT_EQ(ctx.TryGetDeclared<DeclaredChild>(), nullptr);
    // Puts a findable object back first, so that the null after Dispose comes from Dispose and not
    // from the install before.
    ctx.Install(&a);
    ctx.Dispose();
    EXPECT_EQ(FindDeclared(ctx), nullptr);
}

}  // namespace
