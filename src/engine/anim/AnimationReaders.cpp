/*
 * Copies properties of skeleton components from scene and prefab JSON into their fields.
 * ReadPlayer handles what both kinds share, and each public reader calls it first and then adds
 * the keys of its own type.
 */
#include "engine/anim/AnimationReaders.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/JsonProps.h"
#include "engine/ui/SkeletonGraphic.h"

namespace engine {
namespace {

// Works on the common base, so a property added here becomes readable for both kinds.
void ReadPlayer(SkeletonPlayer& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::String(p, "rig", c.rigName, ctx);
    props::String(p, "animation", c.animationName, ctx);
    props::Bool(p, "loop", c.loop, ctx);
    props::Float(p, "timeScale", c.timeScale, ctx);
    props::Bool(p, "paused", c.paused, ctx);
    props::Bool(p, "unscaledTime", c.unscaledTime, ctx);
}

}  // namespace

void ReadSkeletonAnimation(SkeletonAnimation& c, const nlohmann::json& p, TemplateContext& ctx) {
    ReadPlayer(c, p, ctx);
    props::ColorValue(p, "color", c.color, ctx);
    props::Int(p, "sortingLayer", c.sortingLayer, ctx);
    props::Int(p, "sortingOrder", c.sortingOrder, ctx);
}

void ReadSkeletonGraphic(SkeletonGraphic& c, const nlohmann::json& p, TemplateContext& ctx) {
    ReadPlayer(c, p, ctx);
    props::Float(p, "scale", c.scale, ctx);
}

}  // namespace engine
