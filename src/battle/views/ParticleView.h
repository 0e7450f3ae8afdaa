#pragma once

#include <vector>

#include "battle/views/TriggerView.h"
#include "core/Multicast.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace engine {
class ParticleSystem;
}

namespace Game {

// A particle effect in the battle: drawn on the Effect layer, optionally touching monsters, and
// reporting once when its system has stopped and its last particle is gone.
class ParticleView : public TriggerView {
  public:
    void Init() override;
    void RegisterEvents() override;
    void UnRegisterEvets() override;
    void Pause(bool pause) override;
    void Dispose() override;

    void SetScale(engine::Vec3 s) override;
    void SetRadius(float r);
    float Radius() const { return radius; }
    void SetLoop(bool l);
    bool Loop() const { return loop; }
    void SetIsCollider(bool c);
    bool IsCollider() const { return isCollider; }
    void SetSortingLayer(GlobalEnum::SortingLayer layer) override;
    void SetOrderInLayer(int order) override;
    // Plays again from the start.
    void Reset();
    void Stop();
    void OnParticleSystemStopped();

    engine::ParticleSystem* MainSystem() const { return particleSystem; }

    Core::MulticastDelegate OnParticleFinishEvent;

    bool loop = false;
    bool playOnAwake = true;

  protected:
    engine::ParticleSystem* particleSystem = nullptr;
    std::vector<engine::ParticleSystem*> allParticleSystems;
    engine::Vec3 sacle{1.f, 1.f, 1.f};
    float radius = 1.f;
    bool isCollider = true;

  private:
    engine::Connection stoppedConnection_;
};

// The pooled effect of a weapon item: each spawn restarts its system at scale one.
class ParticleItemView : public ParticleView {
  public:
    void Init() override;
};

}  // namespace Game
