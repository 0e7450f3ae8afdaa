#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One method call the game made on the host application.
struct HostCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const HostCall&) const = default;
};

// Outgoing calls to the host application by method name with string arguments. Only the methods the
// game uses are accepted, each with its own argument count; anything else is refused with one log
// line. Accepted calls are kept in an outbox (what the phone's side would have received) and, when a
// data folder is given, appended as JSON lines to <dataDir>/logs/host.jsonl.
// Argument contents never reach the log: "startPay" may carry order data, the rest only their sizes.
// Given an install id source, each journal line also carries "install": a random id of this
// installation (never a device identifier), asked for once, at the first journaled call.
class HostBridge {
  public:
    // An empty `dataDir` keeps the calls in memory only.
    explicit HostBridge(std::filesystem::path dataDir = {});

    // False (and logged) for a method the host does not have or a wrong argument count.
    bool Call(std::string_view method, std::vector<std::string> args = {});

    // The number of string arguments a method takes, or -1 when the host has no such method.
    static int ArgumentCount(std::string_view method);

    std::vector<HostCall> Outbox() const;
    void ClearOutbox();
    // Where the journal's "install" member comes from; without one the lines have no such member.
    void SetInstallIdSource(std::function<std::string()> source) { installSource_ = std::move(source); }
    // Where accepted calls are appended (empty without a data folder).
    const std::filesystem::path& JournalPath() const { return journalPath_; }

  private:
    void Append(const HostCall& call);

    mutable std::mutex mutex_;
    std::vector<HostCall> outbox_;
    std::filesystem::path journalPath_;
    std::ofstream journal_;
    bool journalFailed_ = false;
    std::function<std::string()> installSource_;
    std::string installId_;
};

}  // namespace engine
