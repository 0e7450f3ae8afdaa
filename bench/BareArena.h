#pragma once

// A bare b2World with the shape of load of a battle frame's physics and no engine around it: the
// reference that battle frames are measured against.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"

namespace bench {

// The engine's fixed step and solver iterations (src/engine/Engine.h, physics/PhysicsSystem.cpp).
inline constexpr float kStep = static_cast<float>(engine::Engine::kFixedStep);
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

inline constexpr uint16_t kMonster = 1u << 0;
inline constexpr uint16_t kHero = 1u << 1;
inline constexpr uint16_t kProjectile = 1u << 2;
inline constexpr uint16_t kScenery = 1u << 3;

inline constexpr int kProjectiles = 60;
inline constexpr int kSceneryBoxes = 20;
inline constexpr float kArena = 12.f;  // projectiles wrap round at this distance from the hero
inline constexpr float kMonsterSpeed = 1.5f;
inline constexpr float kProjectileSpeed = 8.f;

// The engine buffers contacts and dispatches them after the step; counting them is the least of that.
struct CountingListener final : b2ContactListener {
    long begins = 0;
    long ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

inline b2Body* Circle(b2World& world, b2BodyType type, b2Vec2 at, float radius, uint16_t category,
                      uint16_t mask, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.fixedRotation = true;
    def.bullet = sensor && type != b2_staticBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fix;
    fix.shape = &shape;
    fix.density = 1.f;
    fix.isSensor = sensor;
    fix.filter.categoryBits = category;
    fix.filter.maskBits = mask;
    body->CreateFixture(&fix);
    return body;
}

struct Arena {
    b2World world{b2Vec2(0.f, 0.f)};
    CountingListener listener;
    std::vector<b2Body*> monsters;
    std::vector<b2Body*> projectiles;

    explicit Arena(int monsterCount) {
        world.SetContactListener(&listener);
        world.SetAllowSleeping(false);  // as the engine runs it
        Circle(world, b2_staticBody, {0.f, 0.f}, 0.4f, kHero, kMonster, false);
        for (int i = 0; i < monsterCount; ++i) {
            // Rings of 50 around the hero, each a little further out.
            const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i % 50) / 50.f;
            const float r = 4.f + 0.8f * static_cast<float>(i / 50);
            monsters.push_back(Circle(world, b2_dynamicBody, {r * std::cos(a), r * std::sin(a)}, 0.3f,
                                      kMonster, kMonster | kHero | kProjectile | kScenery, false));
        }
        for (int i = 0; i < kProjectiles; ++i) {
            const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kProjectiles;
            b2Body* p = Circle(world, b2_kinematicBody, {0.5f * std::cos(a), 0.5f * std::sin(a)}, 0.15f,
                               kProjectile, kMonster, true);
            p->SetLinearVelocity({kProjectileSpeed * std::cos(a), kProjectileSpeed * std::sin(a)});
            projectiles.push_back(p);
        }
        for (int i = 0; i < kSceneryBoxes; ++i) {
            b2BodyDef def;
            def.position = {-kArena + 1.2f * static_cast<float>(i), (i % 2 ? 1.f : -1.f) * 6.f};
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fix;
            fix.shape = &box;
            fix.isSensor = true;
            fix.filter.categoryBits = kScenery;
            fix.filter.maskBits = kMonster;
            body->CreateFixture(&fix);
        }
    }

    void Step() {
        for (b2Body* m : monsters) {
            // Every monster chases the hero at the origin, as the game sets its velocity each step.
            b2Vec2 to = -m->GetPosition();
            const float d = to.Length();
            if (d > 1e-3f)
                to *= kMonsterSpeed / d;
            m->SetLinearVelocity(to);
        }
        for (b2Body* p : projectiles) {
            b2Vec2 at = p->GetPosition();
            if (at.Length() > kArena)
                p->SetTransform(-at, 0.f);  // leaves one side, comes in on the other
        }
        world.Step(kStep, kVelocityIterations, kPositionIterations);
    }
};

}  // namespace bench
