/*
 * Exercises the queue that carries host callbacks, each addressed by a receiver and a method name,
 * into handlers on the engine's main thread. Post refuses unknown addresses and queues the rest;
 * the next engine frame empties the queue and runs the handler registered for each address. The
 * allow-list suite uses a bare HostCallbacks that no frame drains, so Pending shows directly what
 * was accepted. The delivery tests use the callbacks of a headless engine's host and step its
 * frames by hand. A handler stays registered only while the Connection from Register is held, so
 * the tests that expect delivery keep it in a local.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostCallbacks.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::HostCallbacks;

struct Address {
    const char* receiver;
    const char* method;
};

class HostCallbackAllowList : public ::testing::TestWithParam<std::pair<Address, bool>> {};

TEST_P(HostCallbackAllowList, OnlyTheGamesReceiversAndMethodsArePosted) {
    auto [address, allowed] = GetParam();
    engine::LogCapture log;
    HostCallbacks callbacks;
    EXPECT_EQ(callbacks.Post(address.receiver, address.method, "x"), allowed);
    EXPECT_EQ(callbacks.Pending(), allowed ? 1u : 0u);
    // Read before Register is called, so the count covers the refusal by Post alone.
    EXPECT_EQ(log.Count("refused the callback"), allowed ? 0 : 1);
    engine::Connection c = callbacks.Register(address.receiver, address.method, [](const std::string&) {});
    // Register applies the same list as Post; a refused address gives back an unconnected
    // Connection instead of throwing.
    EXPECT_EQ(c.Connected(), allowed);
}

// Receiver and method are matched as a pair and by exact spelling, case included: OnLogin is
// accepted for two receivers but refused for GameWX, and GameWx or onLogin fail on the case of one
// letter. Androin2Game is the accepted spelling, so correcting it here would turn passing cases
// into refusals.
INSTANTIATE_TEST_SUITE_P(Receivers, HostCallbackAllowList,
                         ::testing::Values(std::pair{Address{"VoskSdkMgr", "OnSDKAdConfigCallback"}, true},
                                           std::pair{Address{"VoskSdkMgr", "OnLogin"}, true},
                                           std::pair{Address{"VoskSdkMgr", "OnStartLogout"}, true},
                                           std::pair{Address{"VoskSdkMgr", "OnStartPay"}, true},
                                           std::pair{Address{"VoskSdkMgr", "OnSDKLoginCallback"}, true},
                                           std::pair{Address{"VoskSdkMgr", "OnSDKLogoutCallback"}, true},
                                           std::pair{Address{"Androin2Game", "OnLogin"}, true},
                                           std::pair{Address{"Androin2Game", "OnSDKLogoutCallback"}, true},
                                           std::pair{Address{"GameWX", "WXCODE"}, true},
                                           // The advert configuration only comes to the publisher's bridge.
                                           std::pair{Address{"Androin2Game", "OnSDKAdConfigCallback"}, false},
                                           std::pair{Address{"GameWX", "OnLogin"}, false},
                                           std::pair{Address{"VoskSdkMgr", "WXCODE"}, false},
                                           std::pair{Address{"Android2Game", "OnLogin"}, false},
                                           std::pair{Address{"GameWx", "WXCODE"}, false},
                                           std::pair{Address{"VoskSdkMgr", "onLogin"}, false},
                                           std::pair{Address{"", ""}, false}));

class HostCallbackDelivery : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    // Bound to an object inside the engine, so it must stay declared after h, which has to be
    // constructed first.
    HostCallbacks& callbacks = h.GetEngine().GetHost().Callbacks();
};

TEST_F(HostCallbackDelivery, PostsFromAnotherThreadArriveOnTheMainThreadInOrderDuringTheNextFrame) {
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    auto record = [&](std::string prefix) {
        // The prefix is copied into the handler because the parameter is gone once record returns;
        // the two vectors outlive the frames and are captured by reference.
        return [&, prefix](const std::string& arg) {
            got.push_back(prefix + arg);
            threads.push_back(std::this_thread::get_id());
        };
    };
    auto a = callbacks.Register("VoskSdkMgr", "OnSDKAdConfigCallback", record("config:"));
    auto b = callbacks.Register("GameWX", "WXCODE", record("code:"));
    std::thread poster([&] {
        for (int i = 0; i < 50; ++i)
            callbacks.Post(i % 2 ? "GameWX" : "VoskSdkMgr", i % 2 ? "WXCODE" : "OnSDKAdConfigCallback",
                           std::to_string(i));
    });
    // Joining first means all 50 posts are queued before got is read, so an empty got shows that
    // posting runs no handler, not that the thread was slow.
    poster.join();
    EXPECT_TRUE(got.empty()) << "nothing runs on the posting thread";
    h.RunFrames(1);
    ASSERT_EQ(got.size(), 50u);
    // Even numbers went to one address and odd ones to the other, so got[3] must be "code:3". The
    // order holds across addresses, not just within each.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(got[i], (i % 2 ? "code:" : "config:") + std::to_string(i));
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    h.RunFrames(1);
    EXPECT_EQ(got.size(), 50u) << "each callback once";
}

TEST_F(HostCallbackDelivery, ArriveBeforeTheComponentsUpdateOfThatFrame) {
    struct Watcher : engine::Component {
        std::vector<std::string>* seen = nullptr;
        std::vector<std::string> atUpdate;
        // Copies what the handler has delivered so far. Were the queue drained after the
        // components' updates, this copy would still be empty when the posting frame ends.
        void Update() override { atUpdate = *seen; }
    };
    std::vector<std::string> seen;
    auto& w = engine::SceneObject::Create("Watcher").AddComponent<Watcher>();
    w.seen = &seen;
    auto c = callbacks.Register("VoskSdkMgr", "OnLogin", [&](const std::string& s) { seen.push_back(s); });
    h.RunFrames(1);
    callbacks.Post("VoskSdkMgr", "OnLogin", "now");
    h.RunFrames(1);
    EXPECT_EQ(w.atUpdate, std::vector<std::string>{"now"});
}

TEST_F(HostCallbackDelivery, WithoutAHandlerTheCallbackIsDroppedAndLoggedOncePerMethod) {
    callbacks.Post("Androin2Game", "OnStartPay", "1");
    callbacks.Post("Androin2Game", "OnStartPay", "2");
    callbacks.Post("VoskSdkMgr", "OnStartPay", "3");
    h.RunFrames(1);
    // Two posts to one address give one line, while the same method on the other receiver gets its
    // own, so the address as a whole decides what counts as already logged.
    EXPECT_EQ(h.log.Count("no handler for Androin2Game.OnStartPay"), 1);
    EXPECT_EQ(h.log.Count("no handler for VoskSdkMgr.OnStartPay"), 1);
    std::vector<std::string> got;
    auto c =
        callbacks.Register("Androin2Game", "OnStartPay", [&](const std::string& s) { got.push_back(s); });
    // A handler is now in place, so "1" and "2" would arrive in this frame had they been kept.
    h.RunFrames(1);
    EXPECT_TRUE(got.empty()) << "dropped callbacks are not kept for a later handler";
    callbacks.Post("Androin2Game", "OnStartPay", "4");
    h.RunFrames(1);
    EXPECT_EQ(got, std::vector<std::string>{"4"});
}

TEST_F(HostCallbackDelivery, ReleasingTheConnectionUnregistersButNotAHandlerThatReplacedIt) {
    std::vector<std::string> got;
    auto first =
        callbacks.Register("GameWX", "WXCODE", [&](const std::string& s) { got.push_back("first " + s); });
    auto second =
        callbacks.Register("GameWX", "WXCODE", [&](const std::string& s) { got.push_back("second " + s); });
    // By now the second registration has taken over the address. Releasing the stale first
    // connection must leave it alone, so "a" still reaches the second handler; once that is
    // released too, "b" finds none and is logged.
    first.Reset();
    callbacks.Post("GameWX", "WXCODE", "a");
    h.RunFrames(1);
    second.Reset();
    callbacks.Post("GameWX", "WXCODE", "b");
    h.RunFrames(1);
    EXPECT_EQ(got, std::vector<std::string>{"second a"});
    EXPECT_EQ(h.log.Count("no handler for GameWX.WXCODE"), 1);
}

TEST_F(HostCallbackDelivery, AHandlerThatThrowsOrPostsAgainLeavesTheRestOfTheQueueInOrder) {
    std::vector<std::string> got;
    auto boom = callbacks.Register("VoskSdkMgr", "OnLogin", [&](const std::string&) {
        // A post made while the queue is being drained waits for the next frame. "later" therefore
        // comes after "same frame", which was already queued, and a handler that posts again
        // cannot keep one frame running forever.
        callbacks.Post("VoskSdkMgr", "OnStartLogout", "later");
        // The exception must not leave the frame: its text goes to the error log and the next
        // queued callback still runs.
        throw std::runtime_error("broken handler");
    });
    auto ok =
        callbacks.Register("VoskSdkMgr", "OnStartLogout", [&](const std::string& s) { got.push_back(s); });
    callbacks.Post("VoskSdkMgr", "OnLogin", "x");
    callbacks.Post("VoskSdkMgr", "OnStartLogout", "same frame");
    h.RunFrames(1);
    EXPECT_EQ(got, std::vector<std::string>{"same frame"});
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "broken handler"));
    h.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"same frame", "later"}));
}

TEST(HostCallbacks, AConnectionMayOutliveTheCallbacks) {
    // Declared outside the block so that it is still held when the callbacks are destroyed.
    engine::Connection c;
    {
        HostCallbacks callbacks;
        c = callbacks.Register("GameWX", "WXCODE", [](const std::string&) {});
    }
    c.Reset();  // nothing to release, nothing to crash
    SUCCEED();
}

}  // namespace
