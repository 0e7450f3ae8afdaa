#pragma once

#include <cstdint>
#include <random>

#include "engine/EngineSystem.h"

namespace engine {

// Simulates every active particle system once per logic frame, and hands out the seeds of systems
// that have none of their own, from a fixed sequence so that runs repeat.
class ParticleSystemManager final : public EngineSystem {
  public:
    static constexpr uint32_t kDefaultSeed = 20260101u;

    void FrameUpdate(float dt, float unscaledDt) override;
    uint32_t NextSeed() { return static_cast<uint32_t>(seeds_()); }
    void SetSeed(uint32_t seed) { seeds_.seed(seed); }

  private:
    std::mt19937 seeds_{kDefaultSeed};
};

}  // namespace engine
