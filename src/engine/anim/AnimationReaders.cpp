#include "engine/anim/AnimationReaders.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/JsonProps.h"

namespace engine {

void ReadSkeletonAnimation(SkeletonAnimation& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::String(p, "rig", c.rigName, ctx);
    props::String(p, "animation", c.animationName, ctx);
    props::Bool(p, "loop", c.loop, ctx);
    props::Float(p, "timeScale", c.timeScale, ctx);
    props::Bool(p, "paused", c.paused, ctx);
    props::Bool(p, "unscaledTime", c.unscaledTime, ctx);
    props::ColorValue(p, "color", c.color, ctx);
    props::Int(p, "sortingLayer", c.sortingLayer, ctx);
    props::Int(p, "sortingOrder", c.sortingOrder, ctx);
}

}  // namespace engine
