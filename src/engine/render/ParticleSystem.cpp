/*
 * Runs one particle effect: Play arms the emission state, Simulate ages, moves and spawns
 * particles, and BuildMesh turns the living ones into quads. Emission follows a cycle clock,
 * time_, that wraps when looping and ends the emission otherwise. Randomness comes from the
 * system's own generator, seeded before the first particle. The public controls act on the family
 * returned by Family, each member keeping its own state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/InstanceList.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Null when there is no engine, so callers have to cope without a manager.
ParticleSystemManager* Manager() {
    Engine* e = Engine::TryGet();
    return e ? &e->GetOrAddSystem<ParticleSystemManager>() : nullptr;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A runaway frame (a debugger stop) cannot loop forever over tiny cycles.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

ParticleSystem::ParticleSystem() {
    InstanceList<ParticleSystem>::Join(this);
    // The result is dropped on purpose: the call makes sure the manager that steps this system
    // exists.
    Manager();
}

ParticleSystem::~ParticleSystem() {
    InstanceList<ParticleSystem>::Leave(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren)
        return {this};
    return GetObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        p->PlaySelf();
}

// Resuming from a pause keeps the clock and particles, and a system already emitting is left
// alone. Otherwise a new play starts at time zero, while particles of the previous play live on.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (emitting_)
        return;
    // A fixed seed replays the same effect on every play.
    if (seed)
        rng_.seed(seed);
    Seed();
    time_ = 0.f;
    emitCarry_ = 0.f;
    cycleStarted_ = false;
    emitting_ = playing_ = stopPending_ = true;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren))
        p->StopSelf(clear);
}

// stopPending_ stays set, so the next Simulate that finds no particles sends `stopped`, even after
// a clear.
void ParticleSystem::StopSelf(bool clear) {
    emitting_ = playing_ = paused_ = false;
    if (clear)
        particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->playing_)
            p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        p->particles_.clear();
}

float ParticleSystem::Draw(FloatRange r) {
    // Covers fixed values and reversed ranges; the standard distribution requires min not above
    // max.
    if (r.max <= r.min)
        return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

// Runs once per object. With seed 0 the generator then continues across plays instead of
// restarting.
void ParticleSystem::Seed() {
    if (seeded_)
        return;
    seeded_ = true;
    ParticleSystemManager* m = Manager();
    if (!seed)
        rng_.seed(m ? m->NextSeed() : ParticleSystemManager::kDefaultSeed);
    else
        rng_.seed(seed);
}

void ParticleSystem::Emit(int count) {
    Seed();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    float at = unit(rng_) * 2.f * 3.14159265f;
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of it.
    float r = shapeRadius > 0.f ? shapeRadius * std::sqrt(unit(rng_)) : 0.f;
    // The spread is centred: direction 90 with spread 60 gives headings from 60 to 120 degrees.
    float heading = (direction + (unit(rng_) - 0.5f) * spread) * kDeg2Rad;
    Particle p;
    p.pos = {std::cos(at) * r, std::sin(at) * r};
    p.velocity = Vec2{std::cos(heading), std::sin(heading)} * Draw(startSpeed);
    // A positive minimum, because BuildMesh divides by the lifetime.
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    p.size = Draw(startSize);
    p.color = startColor;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        Vec3 o = t.TransformPoint({0.f, 0.f, 0.f});
        p.pos = t.TransformPoint(p.pos).XY();
        // Subtracting the transformed origin removes the translation, leaving rotation and scale
        // to act on the velocity.
        p.velocity = (t.TransformPoint(p.velocity) - o).XY();
        p.size *= std::fabs(t.LossyScale().x);
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitDue(float from, float to) {
    // The fraction carries over between steps: at 10 per second and 0.016 s steps each adds 0.16,
    // so the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += std::max(0.f, rateOverTime) * (to - from);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (!cycleStarted_ && b.time >= from)) && b.time <= to)
            n += b.count;
    cycleStarted_ = true;
    Emit(n);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_)
        return;
    dt = std::max(0.f, dt);
    for (Particle& p : particles_)
        p.age += dt;
    // The dead go before the survivors move and before emission, which frees room under
    // maxParticles. New particles start at age 0, unmoved by this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_)
        p.pos += p.velocity * dt;
    if (emitting_) {
        float from = time_, to = time_ + dt;
        // One pass per cycle touched by the step. With duration 1, time_ 0.9 and dt 0.3 a looping
        // system emits for 0.9 to 1, wraps, then emits for 0 to 0.2.
        for (int cycle = 0; emitting_; ++cycle) {
            float end = std::min(to, duration);
            EmitDue(from, end);
            if (to < duration) {
                time_ = to;
                break;
            }
            if (loop && duration > 0.f && cycle < kMaxCyclesPerStep) {
                to -= duration;
                from = 0.f;
                cycleStarted_ = false;
                time_ = 0.f;
            } else if (loop) {
                // Reached at the cycle cap or with a duration of zero or less; what is left of the
                // step is dropped.
                time_ = 0.f;
                break;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        if (stopPending_) {
            // Cleared before the signal, so a handler that plays the system again keeps the flag
            // its new play sets.
            stopPending_ = false;
            stopped.Emit();
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A pooled effect comes back clean and without a late `stopped`.
    emitting_ = playing_ = paused_ = stopPending_ = false;
    particles_.clear();
}

void ParticleSystem::BuildMesh(MeshSink& sink) const {
    if (particles_.empty())
        return;
    const Transform& t = GetTransform();
    bool local = simulationSpace == ParticleSpace::Local;
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Half the edge length: size 0.2 shrinking from 1 to 0 gives 0.05 at mid-life.
        float s = p.size * (sizeOverLifetime ? sizeFrom + (sizeTo - sizeFrom) * life : 1.f) * 0.5f;
        Color c = colorOverLifetime ? Mul(p.color, Lerp(colorFrom, colorTo, life)) : p.color;
        if (c.a <= 0.f || s <= 0.f)
            continue;
        Vec2 corners[4] = {{p.pos.x - s, p.pos.y + s},
                           {p.pos.x + s, p.pos.y + s},
                           {p.pos.x + s, p.pos.y - s},
                           {p.pos.x - s, p.pos.y - s}};
        static constexpr Vec2 kUv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        int base = static_cast<int>(v.size());
        // Local corners pass through the transform, so the squares turn and scale with the object;
        // world-space squares stay axis-aligned.
        for (int i = 0; i < 4; ++i)
            v.push_back({local ? t.TransformPoint(corners[i]).XY() : corners[i], c, kUv[i]});
        for (int i : {0, 1, 2, 0, 2, 3})
            idx.push_back(base + i);
    }
    if (!idx.empty())
        sink.Triangles(sprite, v, idx);
}

}  // namespace engine
