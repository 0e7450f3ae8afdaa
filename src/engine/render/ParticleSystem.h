#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// A value drawn uniformly in [min, max] for each particle.
struct FloatRange {
    float min = 0.f;
    float max = 0.f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 0;
};

enum class ParticleSpace { Local, World };

// Sprites (or solid squares) emitted from the object, moving in straight lines without gravity, with
// colour and size over their lifetime. Simulated by the ParticleSystemManager on scaled time.
// `stopped` is sent once the system no longer emits (stopped or its single cycle is over) and its last
// particle has died.
class ParticleSystem : public Component, public WorldMesh {
  public:
    struct Particle {
        Vec2 pos;  // in the simulation space
        Vec2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;
        Color color;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // --- main ---
    float duration = 1.f;  // one cycle, seconds
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1.f};
    FloatRange startSpeed{1.f};
    FloatRange startSize{0.1f};
    Color startColor = Color::White();
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool unscaledTime = false;
    // --- emission and shape ---
    float rateOverTime = 10.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.f;  // spawn points within this circle
    float direction = 90.f;   // degrees, counter-clockwise from +x, in the object's space
    float spread = 360.f;     // degrees around `direction`
    // --- over lifetime (from birth to death) ---
    bool colorOverLifetime = false;
    Color colorFrom = Color::White();
    Color colorTo = Color::White();
    bool sizeOverLifetime = false;
    float sizeFrom = 1.f;
    float sizeTo = 1.f;
    // --- drawing ---
    std::string sprite;  // empty: solid squares
    int sortingLayer = 0;
    int sortingOrder = 0;
    // 0: a seed from the manager's sequence when first played (deterministic per run).
    uint32_t seed = 0;

    Signal<> stopped;

    void Play(bool withChildren = true);
    // Stops emitting; particles alive live out their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (capped by maxParticles).
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsPaused() const { return paused_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float Time() const { return time_; }

    // One simulation step (the manager calls it each frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

    const Component& MeshOwner() const override { return *this; }
    int MeshSortingLayer() const override { return sortingLayer; }
    int MeshSortingOrder() const override { return sortingOrder; }
    void BuildMesh(MeshSink& sink) const override;

  private:
    void PlaySelf();
    void Seed();
    void StopSelf(bool clear);
    float Draw(FloatRange r);
    void EmitOne();
    void EmitDue(float from, float to);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool stopPending_ = false;  // `stopped` still owed for this play
    float time_ = 0.f;
    float emitCarry_ = 0.f;
    bool cycleStarted_ = false;
};

}  // namespace engine
