#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

namespace engine {

// Project-wide physics settings and queries of the running engine. Queries see the world as it was
// after the last step. Without an engine they log and return nothing.
class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);
    static void SetQueriesHitTriggers(bool hit);

    static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     uint32_t layerMask = kAllLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kAllLayers);
};

}  // namespace engine
