/*
 * Feeds the base provider's loads from a script and times how long a shown advert stays up.
 */
#include "engine/host/ScriptedAdProvider.h"

#include <utility>

namespace engine {

ScriptedAdProvider::ScriptedAdProvider(HostScript script, AdvertTiming timing)
    : RewardedAdProvider(timing.loadSeconds), script_(std::move(script)), showSeconds_(timing.showSeconds) {}

AdOutcome ScriptedAdProvider::NextOutcome() {
    if (script_.outcomes.empty())
        return script_.defaultOutcome;
    AdOutcome next = script_.outcomes.front();
    script_.outcomes.pop_front();
    return next;
}

void ScriptedAdProvider::TickShowing(double seconds) {
    shown_ += seconds;
    // Only a Completed advert earns the reward. Finish leaves the Showing stage, so the advert
    // ends once.
    if (shown_ + 1e-6 >= showSeconds_)
        Finish(Outcome() == AdOutcome::Completed);
}

}  // namespace engine
