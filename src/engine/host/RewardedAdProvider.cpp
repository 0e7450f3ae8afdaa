#include "engine/host/RewardedAdProvider.h"

#include <utility>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Frame times are sums of 1/60; a hair of slack keeps "after 0.5 s" at exactly 30 frames.
constexpr double kSlack = 1e-6;

}  // namespace

void RewardedAdProvider::Load(std::string_view unitId, RewardedAdHandlers handlers) {
    outbox_.push_back({AdRequest::Kind::Load, std::string(unitId)});
    if (stage_ != Stage::Idle) {
        Log::Info("host: the advert for '" + unitId_ + "' is dropped for a new one");
        OnEnd();
    }
    ++generation_;
    handlers_ = std::move(handlers);
    unitId_ = std::string(unitId);
    outcome_ = NextOutcome();
    stage_ = Stage::Loading;
    elapsed_ = 0.0;
}

void RewardedAdProvider::Show() {
    outbox_.push_back({AdRequest::Kind::Show, unitId_});
    if (stage_ != Stage::Loaded) {
        Log::Warning("host: Show with no advert loaded; nothing shown");
        return;
    }
    stage_ = Stage::Showing;
    elapsed_ = 0.0;
    OnShow();
}

bool RewardedAdProvider::Report(std::function<void()> fn) {
    if (!fn)
        return true;
    uint64_t generation = generation_;
    Guarded("host: advert report", fn);
    return generation == generation_;
}

void RewardedAdProvider::Tick(double seconds) {
    if (stage_ == Stage::Showing) {
        TickShowing(seconds);
        return;
    }
    if (stage_ != Stage::Loading)
        return;
    elapsed_ += seconds;
    if (elapsed_ + kSlack < loadSeconds_)
        return;
    switch (outcome_) {
        case AdOutcome::NoFill:
            stage_ = Stage::Idle;  // the advert never comes, and nothing says so
            break;
        case AdOutcome::NotReady: {
            stage_ = Stage::Idle;
            auto failed = handlers_.failedToLoad;
            if (failed)
                Report([&] { failed("not ready"); });
            break;
        }
        case AdOutcome::Completed:
        case AdOutcome::Skipped:
            // Loaded before the report: the game shows the advert from inside it.
            stage_ = Stage::Loaded;
            Report(handlers_.loaded);
            break;
    }
}

void RewardedAdProvider::Finish(bool rewarded) {
    if (stage_ != Stage::Showing)
        return;
    stage_ = Stage::Idle;
    OnEnd();
    // Copies: a report may load the next advert, which replaces the handlers.
    RewardedAdHandlers handlers = handlers_;
    if (rewarded && !Report(handlers.rewardEarned))
        return;
    Report(handlers.closed);
}

}  // namespace engine
