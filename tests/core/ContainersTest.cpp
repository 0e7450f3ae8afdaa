/*
 * Checks the ordering and removal rules of the two multimaps and of OneListener. The map tests
 * fill a container, remove from it and look at what remains under each key. The listener tests
 * register Recorder callbacks that write into one shared log, so the log shows both who was called
 * and in which order. Several of them change the listener from inside a running callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/OneListener.h"
#include "core/events/UnOrderMultiMap.h"
#include "engine/log/Log.h"

using Game::OneListener;
using Game::UnOrderMultiMap;
using Game::UnOrderMultiMapSet;

namespace {

TEST(UnOrderMultiMapTest, KeysKeepTheirFirstInsertionOrder) {
    UnOrderMultiMap<int, std::string> map;
    for (int key : {30, 10, 20, 10, 30}) {
        map.Add(key, "v" + std::to_string(key));
    }
    // The second 10 and the second 30 join lists that already exist, so neither key moves or
    // appears twice.
    EXPECT_EQ(map.Keys(), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(map.GetAll(10), (std::vector<std::string>{"v10", "v10"}));
}

TEST(UnOrderMultiMapTest, RemovingTheLastValueRemovesTheKey) {
    UnOrderMultiMap<std::string, int> map;
    map.Add("a", 1);
    map.Add("a", 2);
    map.Add("a", 1);
    map.Add("b", 9);
    EXPECT_TRUE(map.Remove("a", 1));  // the first of the two 1s
    // The list was 1, 2, 1; dropping the later 1 instead would have left 1, 2.
    EXPECT_EQ(map.GetAll("a"), (std::vector<int>{2, 1}));
    EXPECT_FALSE(map.Remove("a", 7));
    EXPECT_FALSE(map.Remove("zzz", 1));
    EXPECT_TRUE(map.Remove("b", 9));
    EXPECT_EQ(map.GetOne("b"), std::nullopt);
    // For an absent key the indexer yields a null pointer, so callers must check it before they
    // dereference, unlike GetAll, which yields an empty list.
    EXPECT_EQ(map["b"], nullptr);
    EXPECT_FALSE(map.ContainsKey("b"));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(map.GetOne("a"), 2);
    EXPECT_TRUE(map.Contains("a", 1));
    EXPECT_TRUE(map.GetAll("missing").empty());

    // The indexer hands out the list itself; GetAll a copy.
    map["a"]->push_back(5);
    auto copy = map.GetAll("a");
    copy.clear();
    EXPECT_EQ(map.GetAll("a"), (std::vector<int>{2, 1, 5}));
}

TEST(UnOrderMultiMapSetTest, SetsPerKey) {
    UnOrderMultiMapSet<int, int> map;
    EXPECT_TRUE(map.Add(1, 10));
    EXPECT_FALSE(map.Add(1, 10));
    EXPECT_TRUE(map.Add(1, 11));
    EXPECT_TRUE(map.Add(2, 10));
    // Count adds up values over all keys, 10 and 11 under key 1 plus 10 under key 2; the number of
    // keys is the dictionary's size, 2.
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_TRUE(map[7].empty());
    EXPECT_EQ(map.GetDictionary().size(), 2u);  // looking up 7 stored nothing
    EXPECT_TRUE(map.Remove(2, 10));
    EXPECT_FALSE(map.Remove(2, 10));
    // Taking the last value out of a set drops its key as well, so no empty sets stay behind.
    EXPECT_FALSE(map.GetDictionary().contains(2));
    EXPECT_EQ(map.Keys(), (std::vector<int>{1}));
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_TRUE(map.Contains(1, 11));
}

struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
    // The delegate is bound to this object's address and to On, so each call returns one that
    // equals the last. That lets tests remove a callback without keeping it, but the Recorder must
    // stay in place while it is registered.
    Game::Core::BasicDelegate<int> Cb() { return Game::Core::BasicDelegate<int>::From<&Recorder::On>(this); }
};

class OneListenerTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    Recorder c{&log, "c"};
    OneListener<int> listener;
};

TEST_F(OneListenerTest, AddingTheOnlyCallbackAgainChangesNothing) {
    listener.Add(a.Cb());
    listener.Add(a.Cb());
    EXPECT_EQ(listener.Count(), 1);
    EXPECT_EQ(listener.SlotCount(), 1u);
}

TEST_F(OneListenerTest, AddingAListedCallbackMovesItToTheEnd) {
    listener.Add(a.Cb());
    listener.Add(b.Cb());
    listener.Add(a.Cb());
    EXPECT_EQ(listener.Count(), 2);
    listener.Invoke(1);
    // The second Add of a empties its first slot and appends it again, so b now runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
    EXPECT_EQ(listener.SlotCount(), 2u);  // the emptied slot was compacted away
}

TEST_F(OneListenerTest, RemoveDuringInvokeThenCompact) {
    std::vector<std::string> order;
    Game::Core::BasicDelegate<int> remover([&](int) {
        order.push_back("remover");
        listener.Remove(b.Cb());
    });
    listener.Add(remover);
    listener.Add(b.Cb());
    listener.Add(c.Cb());
    listener.Invoke(1);
    // b was still ahead in the list when the remover ran, yet it is skipped in that same
    // invocation: removal takes effect at once.
    EXPECT_EQ(log, (std::vector<std::string>{"c1"}));
    EXPECT_EQ(listener.Count(), 2);
    EXPECT_EQ(listener.SlotCount(), 2u);
    log.clear();
    listener.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
    // The remover ran in both invocations; the second time b was no longer listed and its Remove
    // changed nothing.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_FALSE(listener.Contains(b.Cb()));
}

TEST_F(OneListenerTest, CallbackAddedDuringInvokeWaitsForTheNextOne) {
    bool added = false;
    Game::Core::BasicDelegate<int> adder([&](int) {
        // The flag limits the Add to the first invocation, so the second one runs over an
        // unchanging list of adder and c.
        if (!added) {
            listener.Add(c.Cb());
            added = true;
        }
    });
    listener.Add(adder);
    listener.Invoke(1);
    EXPECT_TRUE(log.empty());
    listener.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
}

TEST_F(OneListenerTest, ThrowingCallbackIsLoggedAndTheRestRun) {
    engine::LogCapture capture;
    listener.Add([](int) { throw std::runtime_error("slot"); });
    listener.Add(a.Cb());
    listener.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "action通知异常-->slot"));
}

TEST_F(OneListenerTest, RemoveAllAndEmptyInvoke) {
    listener.Add(a.Cb());
    listener.Add(b.Cb());
    listener.RemoveAll();
    EXPECT_EQ(listener.Count(), 0);
    listener.Invoke(1);
    EXPECT_TRUE(log.empty());
    listener.Remove(a.Cb());  // not there: nothing
    // Removing an unlisted callback must not push the count below zero.
    EXPECT_EQ(listener.Count(), 0);
}

}  // namespace
