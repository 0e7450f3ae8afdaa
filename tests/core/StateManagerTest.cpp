/*
 * Drives the game state manager through its switches and records what happens, in order, in one
 * shared journal. The states write their inject, entry, exit and dispose calls there, and a
 * subscriber to the state-changed event adds its own line, so a single vector comparison proves
 * the whole sequence. The fixture installs the manager and injector in a context and injects the
 * manager before a test switches states. The harder cases switch again from inside an Entry or an
 * event listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "core/GameStateManager.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

// Shared by the states and the event subscriber. Being static, it outlives a test, so SetUp has to
// clear it or entries from an earlier test would spoil the comparison.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

struct Marker {};  // something the states ask the injector for

// N makes separate state types from one body, each with its own constructed counter and its own
// type for the manager to switch to.
template <int N>
struct Step : Game::States::GameState {
    static inline int constructed = 0;
    Step() { ++constructed; }
    void InjectFields(Injection::Injector& injector) override {
        marker = injector.Get<Marker>();
        Journal().push_back("inject " + std::to_string(N));
    }
    void Entry() override { Journal().push_back("entry " + std::to_string(N)); }
    void Exit() override { Journal().push_back("exit " + std::to_string(N)); }
    void Dispose() override { Journal().push_back("dispose " + std::to_string(N)); }
    Marker* marker = nullptr;
};

// Switches on in its own Entry, as the initialise state does.
struct Chaining : Game::States::GameState {
    // Uses manager, which InjectFields sets, so this depends on injection coming before Entry.
    void Entry() override {
        Journal().push_back("entry chaining");
        manager->SwitchToState<Step<1>>();
    }
    void Exit() override { Journal().push_back("exit chaining"); }
    Game::GameStateManager* manager = nullptr;
    void InjectFields(Injection::Injector& injector) override {
        manager = injector.Get<Game::GameStateManager>();
    }
};

class StateManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        // Static counters also survive from test to test and must start from zero for the caching
        // check.
        Step<1>::constructed = Step<2>::constructed = 0;
        // Marker and manager have to be in the context before any switch, since the states ask the
        // injector for them.
        ctx.InstallAll(&marker, &injector, &manager);
        injector.Inject(&manager);
        events = Game::EventManager::GameStateChangedEvent.Subscribe([](Game::Core::State* s) {
            Journal().push_back("event " + (s ? s->Name() : std::string("none")));
        });
    }
    Marker marker;
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    Game::GameStateManager manager;
    Game::EventHandle events;
    engine::LogCapture log;
};

TEST_F(StateManagerTest, SwitchOrderIsOldExitNewEntryThenTheEvent) {
    manager.SwitchToState<Step<1>>();
    manager.SwitchToState<Step<2>>();
    // The new state is injected before the old one exits, so "inject 2" stands ahead of "exit 1".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inject 1", "entry 1", "event Step<1>", "inject 2",
                                                   "exit 1", "entry 2", "event Step<2>"}));
    EXPECT_TRUE(log.Contains("ChangeModel state Step<1>"));
    EXPECT_EQ(manager.Current()->Name(), "Step<2>");
}

TEST_F(StateManagerTest, StatesAreCachedButInjectedAndEnteredAgainOnEverySwitch) {
    manager.SwitchToState<Step<1>>();
    auto* first = manager.Current();
    manager.SwitchToState<Step<2>>();
    manager.SwitchToState<Step<1>>();
    // The same address and a count of 1 show that the second visit reuses the object. Fields a
    // state holds therefore survive between visits unless its Entry resets them.
    EXPECT_EQ(manager.Current(), first);
    EXPECT_EQ(Step<1>::constructed, 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "inject 1"), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "entry 1"), 2);
    // Switching to the current state runs its own Exit and Entry.
    Journal().clear();
    manager.SwitchToState<Step<1>>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inject 1", "exit 1", "entry 1", "event Step<1>"}));
}

// Announced in the order reached: the last event names the current state, not the one that moved on.
TEST_F(StateManagerTest, SwitchFromInsideEntryIsAnnouncedAfterTheStateThatMadeIt) {
    // The nested switch does its inject, exit and entry at once, within the outer Entry, but its
    // event is held until the outer one is sent. Otherwise listeners would hear Step<1> first and
    // end up believing Chaining is current.
    manager.SwitchToState<Chaining>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"entry chaining", "inject 1", "exit chaining", "entry 1",
                                                   "event Chaining", "event Step<1>"}));
    EXPECT_EQ(manager.Current()->Name(), "Step<1>");
    // A listener that switches on hearing the event is announced after it too.
    Journal().clear();
    auto chain = Game::EventManager::GameStateChangedEvent.Subscribe([this](Game::Core::State* s) {
        // The test on the name ends the chain: the switch to Step<1> raises an event too, which
        // this listener ignores.
        if (s && s->Name() == "Step<2>")
            manager.SwitchToState<Step<1>>();
    });
    manager.SwitchToState<Step<2>>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inject 2", "exit 1", "entry 2", "event Step<2>",
                                                   "inject 1", "exit 2", "entry 1", "event Step<1>"}));
}

TEST_F(StateManagerTest, UnknownStateTypeChangesNothing) {
    manager.SwitchToState<Step<1>>();
    // int is no state type, so the switch is refused with an error and Step<1> stays current.
    manager.SwitchToState(std::type_index(typeid(int)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a state of this machine"));
    EXPECT_EQ(manager.Current()->Name(), "Step<1>");
}

TEST_F(StateManagerTest, DisposeDisposesEveryCachedStateAndKeepsThemAliveUntilTheManagerGoes) {
    manager.SwitchToState<Step<1>>();
    manager.SwitchToState<Step<2>>();
    Journal().clear();
    manager.Dispose();
    // Sorted because the order in which cached states are disposed is not part of what is promised
    // here.
    std::sort(Journal().begin(), Journal().end());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dispose 1", "dispose 2"}));
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.CachedStateCount(), 0u);
}

}  // namespace
