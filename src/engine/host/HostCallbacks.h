#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// Callbacks from the host application, addressed by receiver and method name with one string
// argument, as the phone's side calls into the game. Only the receivers and methods the game knows
// are accepted. The host posts from any thread; the engine delivers on the main thread once per
// frame, in posting order, to the one handler the game registered for that receiver and method.
class HostCallbacks {
  public:
    using Handler = std::function<void(const std::string&)>;

    HostCallbacks();

    // Main thread. Registers (or replaces) the handler; it stays while the returned connection lives. False
    // connection (logged) for a receiver or method outside the allow-list.
    [[nodiscard]] Connection Register(std::string_view receiver, std::string_view method, Handler handler);

    // Any thread. False (logged) for a receiver or method outside the allow-list.
    bool Post(std::string_view receiver, std::string_view method, std::string argument);

    // Main thread, once per engine frame: runs the handlers of everything posted before the call.
    // Callbacks posted by a handler wait for the next frame.
    void Deliver();

    size_t Pending() const;
    static bool IsAllowed(std::string_view receiver, std::string_view method);

  private:
    using Key = std::pair<std::string, std::string>;
    struct Posted {
        Key key;
        std::string argument;
    };
    struct Slot {
        Handler handler;
        uint64_t token = 0;
    };
    // Shared with the connections, which may outlive this object.
    struct Handlers {
        std::map<Key, Slot> slots;
        std::set<Key> reportedMissing;  // dropped callbacks are logged once per receiver and method
        uint64_t nextToken = 1;
    };

    mutable std::mutex queueMutex_;
    std::vector<Posted> queue_;
    std::shared_ptr<Handlers> handlers_;
};

}  // namespace engine
