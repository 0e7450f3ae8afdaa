/*
 * Carries callbacks from other threads to the game's handlers. Post checks the name against an
 * allow-list and queues the callback under a mutex; Deliver takes the whole queue at once and runs
 * the matching handlers in order. The mutex covers only the queue: the handler map, used by
 * Register, Deliver and the release of a connection, belongs to the main thread.
 */
#include "engine/host/HostCallbacks.h"

#include <array>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct Receiver {
    std::string_view name;
    std::vector<std::string_view> methods;
};

const std::array<Receiver, 3>& Receivers() {
    // A function-local static is initialised once even when several threads enter Post together,
    // and it is only read afterwards.
    static const std::array<Receiver, 3> receivers{{
        {"VoskSdkMgr",
         {"OnSDKAdConfigCallback", "OnLogin", "OnStartLogout", "OnStartPay", "OnSDKLoginCallback",
          "OnSDKLogoutCallback"}},
        {"Androin2Game",
         {"OnLogin", "OnStartLogout", "OnStartPay", "OnSDKLoginCallback", "OnSDKLogoutCallback"}},
        {"GameWX", {"WXCODE"}},
    }};
    return receivers;
}

std::string Name(std::string_view receiver, std::string_view method) {
    return std::string(receiver) + "." + std::string(method);
}

}  // namespace

HostCallbacks::HostCallbacks() : handlers_(std::make_shared<Handlers>()) {}

bool HostCallbacks::IsAllowed(std::string_view receiver, std::string_view method) {
    for (const auto& r : Receivers())
        if (r.name == receiver)
            for (auto m : r.methods)
                if (m == method)
                    return true;
    return false;
}

Connection HostCallbacks::Register(std::string_view receiver, std::string_view method, Handler handler) {
    if (!IsAllowed(receiver, method)) {
        Log::Error("host: no callback " + Name(receiver, method) + " to register a handler for");
        return {};
    }
    Key key{std::string(receiver), std::string(method)};
    // The token tells a registration from its successor. Handler A gets 1 and B replaces it with
    // 2; when A's connection ends, 1 does not match 2 and B stays. Without it, assigning a new
    // Register result over the old connection would erase the new handler.
    uint64_t token = handlers_->nextToken++;
    if (handlers_->slots.count(key))
        Log::Info("host: the handler for " + Name(receiver, method) + " is replaced");
    handlers_->slots[key] = {std::move(handler), token};
    // Allows the missing-handler warning again, should this handler later be released.
    handlers_->reportedMissing.erase(key);
    std::weak_ptr<Handlers> weak = handlers_;
    return Connection([weak, key, token] {
        auto handlers = weak.lock();
        if (!handlers)
            return;
        // A later registration replaced this one; leave it in place.
        if (auto it = handlers->slots.find(key); it != handlers->slots.end() && it->second.token == token)
            handlers->slots.erase(it);
    });
}

bool HostCallbacks::Post(std::string_view receiver, std::string_view method, std::string argument) {
    if (!IsAllowed(receiver, method)) {
        Log::Error("host: refused the callback " + Name(receiver, method) +
                   ": the game has no such receiver");
        return false;
    }
    std::lock_guard lock(queueMutex_);
    queue_.push_back({{std::string(receiver), std::string(method)}, std::move(argument)});
    return true;
}

size_t HostCallbacks::Pending() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void HostCallbacks::Deliver() {
    std::vector<Posted> batch;
    {
        // Swapping keeps the lock out of the handlers, so a handler may call Post, which takes the
        // same non-recursive mutex.
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& posted : batch) {
        // Looked up for each callback, since an earlier handler in the batch may have registered
        // or released this one.
        auto it = handlers_->slots.find(posted.key);
        if (it == handlers_->slots.end()) {
            if (handlers_->reportedMissing.insert(posted.key).second)
                Log::Warning("host: no handler for " + Name(posted.key.first, posted.key.second) +
                             "; the callback is dropped");
            continue;
        }
        // A copy: the handler may replace or release itself.
        Handler handler = it->second.handler;
        Guarded([&] { return "host callback " + Name(posted.key.first, posted.key.second); },
                [&] { handler(posted.argument); });
    }
}

}  // namespace engine
