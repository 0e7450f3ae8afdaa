/*
 * Checks how events reach their subscribers and how long a subscription lasts. FEvent::Subscribe
 * returns an EventHandle that owns the subscription, while AddEventHandler has no handle and is
 * undone by passing an equal delegate. The EventManager tests send through static events that
 * outlive each test, so every subscription made there has to be gone at the end. The last test
 * covers SafeInvoke, which calls a single callback and passes a failure to an error handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/ActionExtentions.h"
#include "core/events/EventManager.h"
#include "core/events/FEvent.h"
#include "engine/log/Log.h"

using Game::EventHandle;
using Game::FEvent;

namespace {

struct Listener {
    std::vector<int>* got;
    void On(int v) { got->push_back(v); }
};

TEST(FEventTest, BroadcastsInSubscriptionOrderWithArguments) {
    FEvent<int, const std::string&> e;
    std::vector<std::string> got;
    // The handle has to be kept in a variable: a discarded one would be destroyed at once and end
    // the subscription before the broadcast.
    auto h1 = e.Subscribe([&](int n, const std::string& s) { got.push_back("1:" + s + std::to_string(n)); });
    auto h2 = e.Subscribe([&](int n, const std::string& s) { got.push_back("2:" + s + std::to_string(n)); });
    e.BroadCastEvent(3, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"1:x3", "2:x3"}));
    FEvent<> nobody;
    nobody.BroadCastEvent();  // no subscriber: nothing happens
}

TEST(FEventTest, ReleasingOneOfTwoEqualSubscriptionsLeavesTheOther) {
    FEvent<int> e;
    std::vector<int> got;
    Listener l{&got};
    auto cb = FEvent<int>::DelegateType::From<&Listener::On>(&l);
    auto first = e.Subscribe(cb);
    auto second = e.Subscribe(cb);
    e.BroadCastEvent(1);
    first.Release();
    first.Release();  // harmless
    e.BroadCastEvent(2);
    // The first broadcast reaches both subscriptions and the second only the one that is left: 1,
    // 1, then 2.
    EXPECT_EQ(got, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(FEventTest, SubscriberReleasedDuringABroadcastIsCalledInItButNotAfter) {
    FEvent<> e;
    std::vector<std::string> calls;
    // Both handles exist before the subscriptions so that the first callback can capture them by
    // reference and release them while it runs.
    EventHandle self;
    EventHandle other;
    self = e.Subscribe([&] {
        calls.push_back("self");
        self.Release();
        other.Release();
    });
    other = e.Subscribe([&] { calls.push_back("other"); });
    EventHandle added;
    auto adder = e.Subscribe([&] {
        // The guard keeps the adder from subscribing again on the second broadcast.
        if (!added.Active()) {
            added = e.Subscribe([&] { calls.push_back("added"); });
        }
    });
    e.BroadCastEvent();
    // "other" still runs although its handle was released before its turn, and "added" does not
    // run yet, since a broadcast works on the list it started with.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    e.BroadCastEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(FEventTest, FailingSubscriberDoesNotSkipTheOthers) {
    engine::LogCapture capture;
    FEvent<int> e;
    std::vector<int> got;
    auto a = e.Subscribe([&](int v) { got.push_back(v); });
    auto bad = e.Subscribe([](int) { throw std::runtime_error("listener broke"); });
    auto c = e.Subscribe([&](int v) { got.push_back(v * 10); });
    e.BroadCastEvent(4);
    // The failing subscriber sits between the two others, so 40 proves that the broadcast went on
    // after the exception.
    EXPECT_EQ(got, (std::vector<int>{4, 40}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->listener broke"));
}

TEST(FEventTest, HandleLifetime) {
    FEvent<> e;
    int calls = 0;
    {
        auto scoped = e.Subscribe([&] { ++calls; });
        EXPECT_TRUE(scoped.Active());
    }
    e.BroadCastEvent();
    EXPECT_EQ(calls, 0);  // destroying the handle released it

    EventHandle moved;
    {
        auto original = e.Subscribe([&] { ++calls; });
        // The moved-from handle is destroyed at the end of this block and must not release the
        // subscription it gave away.
        moved = std::move(original);
    }
    e.BroadCastEvent();
    EXPECT_EQ(calls, 1);  // the subscription went with the move

    // Held by pointer so that the handle's destructor can be run explicitly at the end, after its
    // event is gone.
    auto outliving = std::make_unique<EventHandle>();
    {
        FEvent<> shortLived;
        *outliving = shortLived.Subscribe([] {});
    }
    // The handle has to notice that the event was destroyed; otherwise Release and the destructor
    // would reach into a dead object.
    EXPECT_FALSE(outliving->Active());
    outliving->Release();  // the event is gone: nothing to do
    outliving.reset();
}

TEST(FEventTest, AddAndRemoveEventHandlerByIdentity) {
    FEvent<int> e;
    std::vector<int> got;
    Listener l{&got};
    e.AddEventHandler(FEvent<int>::DelegateType::From<&Listener::On>(&l));
    e.AddEventHandler(FEvent<int>::DelegateType::From<&Listener::On>(&l));
    // Two equal handlers were added and one removal takes out one of them, so the broadcast of 5
    // arrives once.
    e.RemoveEventHandler(FEvent<int>::DelegateType::From<&Listener::On>(&l));
    e.BroadCastEvent(5);
    EXPECT_EQ(got, (std::vector<int>{5}));
    e.RemoveEventHandler(FEvent<int>::DelegateType::From<&Listener::On>(&l));
    e.RemoveEventHandler(FEvent<int>::DelegateType::From<&Listener::On>(&l));  // none left: nothing
    e.BroadCastEvent(6);
    EXPECT_EQ(got, (std::vector<int>{5}));
}

struct FakeModel {
    int id;
};

TEST(EventManagerTest, StaticEventsCarryTheirArguments) {
    std::optional<bool> victory;
    std::vector<int> ids;
    {
        auto over = Game::EventManager::GameOverEvent.Subscribe([&](bool v) { victory = v; });
        auto heroes =
            Game::EventManager::AddRewardHeroEvent.Subscribe([&](const std::vector<int>& v) { ids = v; });
        Game::EventManager::GameOverEvent.BroadCastEvent(true);
        Game::EventManager::AddRewardHeroEvent.BroadCastEvent({3, 5});
    }
    EXPECT_EQ(victory, true);
    EXPECT_EQ(ids, (std::vector<int>{3, 5}));
    EXPECT_EQ(Game::EventManager::GameOverEvent.SubscriberCount(), 0u);

    FakeModel a{1};
    FakeModel b{2};
    std::vector<int> created;
    // EventManagerOf keeps separate events per model type, so a type local to this test has no
    // other subscribers.
    auto one = Game::EventManagerOf<FakeModel>::ModelCreateEvent.Subscribe(
        [&](FakeModel* m) { created.push_back(m->id); });
    auto group = Game::EventManagerOf<FakeModel>::ModelGroupCreateEvent.Subscribe(
        [&](const std::vector<FakeModel*>& ms) { created.push_back(static_cast<int>(ms.size())); });
    Game::EventManagerOf<FakeModel>::ModelCreateEvent.BroadCastEvent(&a);
    Game::EventManagerOf<FakeModel>::ModelGroupCreateEvent.BroadCastEvent({&a, &b});
    // The 1 is the id of a, the 2 is the size of the group and not the id of b.
    EXPECT_EQ(created, (std::vector<int>{1, 2}));
}

struct TipHelper {
    std::vector<std::string> shown;
    void Show(const std::string& text) { shown.push_back(text); }
};

TEST(EventManagerTest, TipEventHelperAddsAndRemovesItself) {
    TipHelper helper;
    using TipDelegate = Game::Core::BasicDelegate<const std::string&>;
    Game::EventManager::TipEvent.Add(TipDelegate::From<&TipHelper::Show>(&helper));
    Game::EventManager::TipEvent.Invoke("no coins");
    // No handle guards this subscription. Left in place, the static event would keep a pointer to
    // helper after the test, so it is removed with a delegate built again from the same object and
    // method.
    EXPECT_TRUE(Game::EventManager::TipEvent.Remove(TipDelegate::From<&TipHelper::Show>(&helper)));
    Game::EventManager::TipEvent.Invoke("unseen");
    EXPECT_EQ(helper.shown, (std::vector<std::string>{"no coins"}));
}

TEST(ActionExtentionsTest, SafeInvoke) {
    std::function<void(int)> none;
    Game::ActionExtentions::SafeInvoke(none, 1);  // not set: nothing

    int got = 0;
    std::function<void(int)> set = [&got](int v) { got = v; };
    Game::ActionExtentions::SafeInvoke(set, 7);
    EXPECT_EQ(got, 7);

    std::string error;
    std::function<void(int, int)> throws = [](int, int) { throw std::runtime_error("bad"); };
    // The error handler comes after the callback's own arguments; here 1 and 2 go to the callback
    // and the lambda receives the exception.
    Game::ActionExtentions::SafeInvoke(throws, 1, 2, [&error](const std::exception& e) { error = e.what(); });
    EXPECT_EQ(error, "bad");

    // A thrown int carries no message, so the handler gets a std::exception with the fixed text
    // "unknown error".
    std::function<void()> throwsOther = [] { throw 1; };
    Game::ActionExtentions::SafeInvoke(throwsOther, [&error](const std::exception& e) { error = e.what(); });
    EXPECT_EQ(error, "unknown error");

    // A Delegate is accepted in place of a std::function, and its exception reaches the handler in
    // the same way.
    Game::Core::Delegate delegateThrows([] { throw std::runtime_error("delegate"); });
    Game::ActionExtentions::SafeInvoke(delegateThrows,
                                       [&error](const std::exception& e) { error = e.what(); });
    EXPECT_EQ(error, "delegate");
}

}  // namespace
