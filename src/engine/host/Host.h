#pragma once

#include <memory>

#include "engine/host/AdvertTiming.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/RewardedAdProvider.h"

namespace engine {

struct EngineConfig;
class ScriptedAdProvider;

// The stand-in for the phone's host application, owned by the engine: outgoing method calls, the
// incoming callbacks, and the rewarded-advert provider. Headless runs (and any run given a host
// script) play scripted adverts; window runs show the advert simulator. The engine calls Frame once
// per logic frame, before the components' updates, so callbacks and advert reports reach the game on
// the main thread at a fixed point of the frame.
class Host {
  public:
    explicit Host(const EngineConfig& config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostBridge& Bridge() { return bridge_; }
    HostCallbacks& Callbacks() { return callbacks_; }
    RewardedAdProvider& Adverts() { return *adverts_; }
    // Null unless the adverts are scripted (tests queue outcomes through it).
    ScriptedAdProvider* ScriptedAdverts();
    // Swaps the advert provider (tests put the simulator in a headless engine this way).
    void SetAdverts(std::unique_ptr<RewardedAdProvider> provider);
    const AdvertTiming& Timing() const { return timing_; }

    // Delivers the posted callbacks, then moves the advert on by the unscaled frame time.
    void Frame(double unscaledSeconds);

  private:
    AdvertTiming timing_;
    HostBridge bridge_;
    HostCallbacks callbacks_;
    std::unique_ptr<RewardedAdProvider> adverts_;
};

}  // namespace engine
