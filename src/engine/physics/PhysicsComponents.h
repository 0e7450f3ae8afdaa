#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class ComponentRegistry;
class TemplateContext;
class Rigidbody2D;
class Collider2D;

// Rigidbody2D, Collider2D (with "shape"), CircleCollider2D, BoxCollider2D and EdgeCollider2D for scene
// and prefab documents.
void RegisterPhysicsComponents(ComponentRegistry& registry);

// Rigidbody2D: "bodyType" (Dynamic, Kinematic, Static), "mass", "gravityScale", "drag", "angularDrag",
// "freezeRotation", "simulated", "velocity" [x, y].
void ReadRigidbody2D(Rigidbody2D& c, const nlohmann::json& p, TemplateContext& ctx);
// Collider2D: "shape" (Circle, Box, Edge), "isTrigger", "offset" [x, y], "radius", "size" [w, h],
// "points" [[x, y], ...], "friction", "bounciness".
void ReadCollider2D(Collider2D& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
