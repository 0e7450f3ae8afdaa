/*
 * Checks when two delegates count as equal and how MulticastDelegate uses that equality. The
 * identity tests build delegates from members, lambdas, free functions and nothing at all, then
 * compare and call them. The multicast tests subscribe such delegates and check removal, failing
 * subscribers, changes made during a call, and handles.
 */
#include "core/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Multicast.h"
#include "engine/log/Log.h"

using Game::Core::BasicDelegate;
using Game::Core::Delegate;
using Game::Core::MulticastDelegate;

namespace {

struct Owner {
    std::vector<std::string>* log = nullptr;
    void A() { log->push_back("A"); }
    void B() { log->push_back("B"); }
    void Take(int v) { log->push_back("Take" + std::to_string(v)); }
};

// A plain function has no object to record into, so it counts in a global, which the test resets
// before use.
int g_freeCalls = 0;
void FreeFunction() {
    ++g_freeCalls;
}

}  // namespace

// Equality needs both the same object and the same member function; changing either one makes the
// delegates differ.
TEST(DelegateIdentity, MemberDelegateBuiltAgainComparesEqual) {
    std::vector<std::string> log;
    Owner a{&log};
    Owner b{&log};
    EXPECT_EQ(Delegate::From<&Owner::A>(&a), Delegate::From<&Owner::A>(&a));
    EXPECT_NE(Delegate::From<&Owner::A>(&a), Delegate::From<&Owner::B>(&a));
    EXPECT_NE(Delegate::From<&Owner::A>(&a), Delegate::From<&Owner::A>(&b));
    EXPECT_EQ(Delegate::From<&Owner::A>(&a).Target(), &a);

    Delegate::From<&Owner::B> (&b)();
    BasicDelegate<int>::From<&Owner::Take> (&a)(7);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "Take7"}));
}

TEST(DelegateIdentity, LambdaIdentityIsPerConstructionAndKeptByCopies) {
    int calls = 0;
    auto body = [&calls] { ++calls; };
    Delegate first(body);
    Delegate copy = first;
    Delegate second(body);
    EXPECT_EQ(first, copy);
    // Both wrap the same lambda, but each construction from it gets an identity of its own. To
    // remove a lambda later, keep the delegate or a copy of it.
    EXPECT_NE(first, second);
    copy();
    EXPECT_EQ(calls, 1);
}

TEST(DelegateIdentity, FreeFunctionIdentity) {
    g_freeCalls = 0;
    Delegate d = Delegate::From<&FreeFunction>();
    EXPECT_EQ(d, Delegate::From<&FreeFunction>());
    d();
    EXPECT_EQ(g_freeCalls, 1);
}

TEST(DelegateIdentity, EmptyDelegatesDoNothingAndAreEqual) {
    Delegate none;
    Delegate null = nullptr;
    Delegate fromEmptyFunction{std::function<void()>{}};
    Owner* noOwner = nullptr;
    Delegate fromNullObject = Delegate::From<&Owner::A>(noOwner);
    // All four ways to end up without a target are one and the same empty state, including a
    // member function bound to a null object.
    for (const Delegate* d : {&none, &null, &fromEmptyFunction, &fromNullObject}) {
        EXPECT_TRUE(d->Empty());
        EXPECT_FALSE(static_cast<bool>(*d));
        EXPECT_EQ(*d, none);
        (*d)();  // no action, no crash
    }
}

TEST(MulticastDelegateTest, RemoveTakesTheLastEqualSubscriber) {
    std::vector<std::string> log;
    Owner a{&log};
    MulticastDelegate m;
    int lambdaCalls = 0;
    Delegate lambda([&lambdaCalls] { ++lambdaCalls; });
    m.Add(Delegate::From<&Owner::A>(&a));
    m.Add(lambda);
    m.Add(Delegate::From<&Owner::A>(&a));
    EXPECT_TRUE(m.Remove(Delegate::From<&Owner::A>(&a)));
    m.Invoke();
    // One Remove call takes out one entry only: of the two equal entries one is left, so A is
    // logged once and the count falls from 3 to 2.
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_FALSE(m.Remove(Delegate::From<&Owner::B>(&a)));
    EXPECT_EQ(m.Count(), 2u);
}

TEST(MulticastDelegateTest, ThrowingSubscriberIsLoggedAndTheOthersRun) {
    engine::LogCapture capture;
    MulticastDelegate m;
    int before = 0;
    int after = 0;
    m.Add([&before] { ++before; });
    m.Add([] { throw std::runtime_error("boom"); });
    // An int is not a std::exception and has no message, but it must still be caught and logged,
    // which is why two log lines are expected below.
    m.Add([] { throw 42; });
    m.Add([&after] { ++after; });
    m.Invoke();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->boom"));
    EXPECT_EQ(capture.Count("action通知异常-->"), 2);
}

TEST(MulticastDelegateTest, InvocationRunsOnTheListAsItWasWhenItStarted) {
    MulticastDelegate m;
    std::vector<std::string> order;
    Delegate second([&order] { order.push_back("second"); });
    Delegate late([&order] { order.push_back("late"); });
    m.Add([&] {
        order.push_back("first");
        m.Remove(second);
        m.Add(late);
    });
    m.Add(second);
    m.Invoke();
    // The first subscriber has removed "second" and added "late" by then, but the running call
    // still goes through the old list. OneListener differs here: it skips a callback removed
    // during the call.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    m.Invoke();
    // The first subscriber adds "late" once more on every call.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST(MulticastDelegateTest, SubscribeHandleRemovesOnlyItsOwnEntry) {
    MulticastDelegate m;
    int calls = 0;
    Delegate d([&calls] { ++calls; });
    auto h1 = m.Subscribe(d);
    auto h2 = m.Subscribe(d);
    h1.Release();
    // A repeated Release must not touch the equal entry that h2 stands for, so one call is still
    // expected.
    h1.Release();
    m.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h2.Active());
    // An empty delegate is not subscribed, so its handle is inactive from the start.
    EXPECT_FALSE(m.Subscribe(Delegate{}).Active());
}
