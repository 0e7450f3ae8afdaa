#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class SkeletonAnimation;
class SkeletonGraphic;
class TemplateContext;

// Properties of a SkeletonAnimation in scene and prefab documents: rig, animation, loop, timeScale,
// paused, unscaledTime, color, sortingLayer, sortingOrder.
void ReadSkeletonAnimation(SkeletonAnimation& c, const nlohmann::json& p, TemplateContext& ctx);
// The playing properties of a SkeletonGraphic (rig, animation, loop, timeScale, paused, unscaledTime)
// and its scale; its colour and raycastTarget are read as for any graphic.
void ReadSkeletonGraphic(SkeletonGraphic& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
