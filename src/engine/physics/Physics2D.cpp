/*
 * Forwards static physics calls to the physics system of the running engine. Each call looks the
 * system up again through System, so no pointer is held between calls, and a missing engine is
 * logged with the name of the call. Setters then change nothing, while getters and queries return
 * a neutral value: a zero mask, null, an empty list or a default hit.
 */
#include "engine/physics/Physics2D.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

PhysicsSystem* System(const char* what) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s)
        Log::Error(std::string("Physics2D.") + what + ": no engine is running");
    return s;
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* s = System("IgnoreLayerCollision"))
        s->SetLayersTouch(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    auto* s = System("GetIgnoreLayerCollision");
    // Without an engine the pair counts as ignored, which agrees with the zero mask from
    // GetLayerCollisionMask: nothing touches anything.
    return s ? !s->LayersTouch(a, b) : true;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    auto* s = System("GetLayerCollisionMask");
    return s ? s->LayerMask(layer) : 0u;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (auto* s = System("SetLayerCollisionMask"))
        s->SetLayerMask(layer, mask);
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (auto* s = System("SetQueriesHitTriggers"))
        s->queriesHitTriggers = hit;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    auto* s = System("OverlapCircle");
    return s ? s->OverlapCircle(point, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    auto* s = System("OverlapCircleAll");
    return s ? s->OverlapCircleAll(point, radius, layerMask) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto* s = System("Raycast");
    return s ? s->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

}  // namespace engine
