#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class SkeletonAnimation;
class TemplateContext;

// Properties of a SkeletonAnimation in scene and prefab documents: rig, animation, loop, timeScale,
// paused, unscaledTime, color, sortingLayer, sortingOrder.
void ReadSkeletonAnimation(SkeletonAnimation& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
