/*
 * Chooses the advert provider from the configuration and drives it each frame. A host script takes
 * precedence; without one, headless runs and those asking for scripted adverts get an empty
 * script.
 */
#include "engine/host/Host.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Guard.h"
#include "engine/host/AdvertSimulator.h"
#include "engine/host/HostScript.h"
#include "engine/host/ScriptedAdProvider.h"

namespace engine {

Host::Host(const EngineConfig& config)
    : timing_(AdvertTiming::Load(config.contentDir)), bridge_(config.dataDir) {
    if (!config.hostScript.empty())
        adverts_ = std::make_unique<ScriptedAdProvider>(HostScript::Load(config.hostScript), timing_);
    else if (config.headless || config.scriptedAdverts)
        adverts_ = std::make_unique<ScriptedAdProvider>(HostScript{}, timing_);
    else
        adverts_ = std::make_unique<AdvertSimulator>(timing_);
}

Host::~Host() = default;

ScriptedAdProvider* Host::ScriptedAdverts() {
    return dynamic_cast<ScriptedAdProvider*>(adverts_.get());
}

void Host::SetAdverts(std::unique_ptr<RewardedAdProvider> provider) {
    // Null is ignored, so `adverts_` keeps pointing at a provider that Adverts() and Frame can
    // dereference.
    if (provider)
        adverts_ = std::move(provider);
}

void Host::Frame(double unscaledSeconds) {
    callbacks_.Deliver();
    Guarded("host: adverts", [&] { adverts_->Tick(unscaledSeconds); });
}

}  // namespace engine
