/*
 * Checks the game's outgoing host calls against a table of methods and argument counts, and
 * records the accepted ones. Call refuses before it takes the lock; under the lock it journals the
 * call through Append, then moves it into the outbox. The journal is opened at the first accepted
 * call, and failing to open it does not fail the call.
 */
#include "engine/host/HostBridge.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct MethodShape {
    std::string_view name;
    int args;
};

// The Android methods the game calls on its activity.
constexpr std::array<MethodShape, 5> kMethods{{
    {"gameCallback", 1},
    {"startLogin", 0},
    {"startPay", 1},
    {"WXlogin", 0},
    {"WXShare", 3},
}};

// Pay requests may carry order data; their arguments are never described, not even by size.
bool IsPrivate(std::string_view method) {
    return method == "startPay";
}

// Arguments of 3 and 12 bytes give "(3, 12 bytes)".
std::string Sizes(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args)
        out += (out.empty() ? "" : ", ") + std::to_string(a.size());
    return "(" + out + (args.empty() ? "no arguments)" : " bytes)");
}

}  // namespace

HostBridge::HostBridge(std::filesystem::path dataDir) {
    if (!dataDir.empty())
        journalPath_ = dataDir / "logs" / "host.jsonl";
}

int HostBridge::ArgumentCount(std::string_view method) {
    for (auto& m : kMethods)
        if (m.name == method)
            return m.args;
    // Zero is a real count, as for startLogin, so an unknown name needs a negative one.
    return -1;
}

bool HostBridge::Call(std::string_view method, std::vector<std::string> args) {
    int expected = ArgumentCount(method);
    if (expected < 0) {
        Log::Error("host: refused a call to the unknown method '" + std::string(method) + "'");
        return false;
    }
    if (static_cast<int>(args.size()) != expected) {
        Log::Error("host: refused " + std::string(method) + " with " + std::to_string(args.size()) +
                   " argument(s); it takes " + std::to_string(expected));
        return false;
    }
    // Logged before `args` is moved away below, while its sizes can still be read.
    Log::Trace("host: " + std::string(method) + (IsPrivate(method) ? std::string() : " " + Sizes(args)));
    HostCall call{std::string(method), std::move(args)};
    std::lock_guard lock(mutex_);
    // Append needs `mutex_` held for the journal's state, and must run before the move empties
    // `call`.
    Append(call);
    outbox_.push_back(std::move(call));
    return true;
}

void HostBridge::Append(const HostCall& call) {
    if (journalPath_.empty() || journalFailed_)
        return;
    if (!journal_.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(journalPath_.parent_path(), ec);
        // Append mode keeps the lines of earlier runs. An error creating the folder is not logged
        // itself; it shows as a failed open.
        journal_.open(journalPath_, std::ios::app | std::ios::binary);
        if (!journal_) {
            journalFailed_ = true;  // one line, not one per call
            Log::Error("host: cannot open " + journalPath_.string() + "; host calls are kept in memory only");
            return;
        }
        // The source runs with `mutex_` held, so it must not use Call or Outbox. One set after the
        // journal is open is not asked.
        if (installSource_)
            installId_ = installSource_();
    }
    nlohmann::ordered_json line{{"method", call.method}, {"args", call.args}};
    if (!installId_.empty())
        line["install"] = installId_;
    // Broken UTF-8 in an argument is written as U+FFFD rather than losing the line.
    journal_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed per call, so a later crash of the process does not lose the line.
    journal_.flush();
}

std::vector<HostCall> HostBridge::Outbox() const {
    std::lock_guard lock(mutex_);
    return outbox_;
}

void HostBridge::ClearOutbox() {
    std::lock_guard lock(mutex_);
    outbox_.clear();
}

}  // namespace engine
