/*
 * Makes the battle's views and small components available to templates by name, each with an
 * optional reader for its JSON properties. A reader copies the properties that are present into
 * the new component and leaves the defaults for the rest. Readers for derived views call the
 * reader of their base first, or share it outright. Several values, such as IsFixed and Trigger,
 * are consumed by the view's Init, so they have to be in place before it runs.
 */
#include "battle/views/ViewComponents.h"

#include <nlohmann/json.hpp>

#include "battle/drop/DropSkillAnimView.h"
#include "battle/drop/DropSkillView.h"
#include "battle/drop/DropView.h"
#include "battle/drop/NumberView.h"
#include "battle/views/AnimationItemView.h"
#include "battle/views/Bezier.h"
#include "battle/views/DissolveComp.h"
#include "battle/views/InfoRotateTweenComp.h"
#include "battle/views/ParticleView.h"
#include "battle/views/RigidbodyView.h"
#include "battle/views/ScreenRange.h"
#include "battle/views/SmallComps.h"
#include "battle/views/SpineView.h"
#include "battle/views/TriggerView.h"
#include "engine/app/JsonProps.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

namespace Game {
namespace {

using engine::TemplateContext;
using Json = nlohmann::json;

// [x, y] or [x, y, z]
bool Vec3(const Json& p, const char* key, engine::Vec3& out, TemplateContext& ctx) {
    // A missing key is normal and passes without a report. On every false return out is untouched,
    // so the component's default survives.
    auto it = p.find(key);
    if (it == p.end())
        return false;
    // The length is checked before the elements are read, so the indexing further down stays in
    // range.
    if (!it->is_array() || it->size() < 2 || it->size() > 3) {
        engine::props::BadValue(key, "[x, y] or [x, y, z]", ctx);
        return false;
    }
    for (const auto& v : *it)
        if (!v.is_number()) {
            engine::props::BadValue(key, "numbers", ctx);
            return false;
        }
    // Two numbers mean z = 0, not the default z: a RotateV3 of [1, 0] becomes (1, 0, 0), although
    // the component starts with z = 1.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.f};
    return true;
}

void ReadTrigger(TriggerView& v, const Json& p, TemplateContext& ctx) {
    // TriggerView::Init reads this flag when it finds no collider. ReadParticle leaves it out
    // because ParticleView::Init clears it anyway.
    engine::props::Bool(p, "autoAddCollider2d", v.autoAddCollider2d, ctx);
}

void ReadRigidbody(RigidbodyView& v, const Json& p, TemplateContext& ctx) {
    float mass = 0.f;
    // The local 0 is never applied by itself; mass is set only when the read reports success.
    if (engine::props::Float(p, "mass", mass, ctx)) {
        // The view reads its mass back from the body on each spawn.
        v.SetMass(mass);
        // Before Init the view holds no body pointer, so SetMass only stores the number, and Init
        // would replace it with the body's own mass. Writing to the component directly makes the
        // value last.
        if (auto* rb = v.GetObject().GetComponent<engine::Rigidbody2D>())
            rb->SetMass(mass);
    }
    engine::props::Float(p, "hitColorTime", v.hitColorTime, ctx);
    engine::props::ColorValue(p, "hitColor", v.hitColor, ctx);
}

void ReadSpine(SpineView& v, const Json& p, TemplateContext& ctx) {
    // A spine view is a rigid body view as well, so it accepts mass and the hit colour properties
    // too.
    ReadRigidbody(v, p, ctx);
    engine::props::Float(p, "frame", v.frame, ctx);
    // The flag sits behind accessors, so it is read into a local that starts from the current
    // value.
    bool fixed = v.IsFixed();
    if (engine::props::Bool(p, "IsFixed", fixed, ctx))
        v.SetIsFixed(fixed);
}

void ReadParticle(ParticleView& v, const Json& p, TemplateContext& ctx) {
    engine::props::Bool(p, "loop", v.loop, ctx);
    engine::props::Bool(p, "playOnAwake", v.playOnAwake, ctx);
    bool collider = v.IsCollider();
    // The setter stores the choice and also switches a collider the view already has; otherwise
    // ParticleView::Init applies it later.
    if (engine::props::Bool(p, "isCollider", collider, ctx))
        v.SetIsCollider(collider);
    float radius = 0.f;
    // SetRadius also changes the scale, which is why the value is not written straight into the
    // field.
    if (engine::props::Float(p, "radius", radius, ctx))
        v.SetRadius(radius);
}

void ReadBezier(Bezier& b, const Json& p, TemplateContext& ctx) {
    engine::props::Int(p, "layerOrder", b.layerOrder, ctx);
    engine::props::Int(p, "CurPointIndex", b.CurPointIndex, ctx);
    engine::props::Bool(p, "Editor", b.Editor, ctx);
}

}  // namespace

// The strings are what the registry knows the components by and are independent of the C++ names.
// If a class is renamed, its string should stay, or templates using it no longer match.
void RegisterViewComponents(engine::ComponentRegistry& r) {
    r.Register<TriggerView>("TriggerView", ReadTrigger);
    // Registered without a reader, so no properties are read for it here.
    r.Register<NumberView>("NumberView");
    r.Register<DropView>("DropView", ReadTrigger);
    r.Register<DropSkillAnimView>("DropSkillAnimView", ReadTrigger);
    // The view is read as its ParticleView base. A property added to ReadParticle therefore
    // reaches this type and ParticleItemView as well.
    r.Register<DropSkillView>("DropSkillView", [](DropSkillView& v, const Json& p, TemplateContext& ctx) {
        ReadParticle(v, p, ctx);
    });
    r.Register<RigidbodyView>("RigidbodyView", ReadRigidbody);
    r.Register<SpineView>("SpineView", ReadSpine);
    r.Register<ParticleView>("ParticleView", ReadParticle);
    r.Register<ParticleItemView>("ParticleItemView", [](ParticleItemView& v, const Json& p,
                                                        TemplateContext& ctx) { ReadParticle(v, p, ctx); });
    r.Register<AnimationItemView>("AnimationItemView", ReadTrigger);
    r.Register<AnimationComp>("AnimationComp");
    r.Register<DissolveComp>("DissolveComp", [](DissolveComp& c, const Json& p, TemplateContext& ctx) {
        engine::props::Float(p, "dissolveSpeed", c.dissolveSpeed, ctx);
    });
    r.Register<ScreenRange>("ScreenRange", [](ScreenRange& c, const Json& p, TemplateContext& ctx) {
        engine::props::Bool(p, "IsCameraChild", c.IsCameraChild, ctx);
    });
    r.Register<ScreenRangeItemView>("ScreenRangeItemView",
                                    [](ScreenRangeItemView& c, const Json& p, TemplateContext& ctx) {
                                        // An edge is a trigger view first, so the shared
                                        // properties are read before its own Trigger flag.
                                        ReadTrigger(c, p, ctx);
                                        engine::props::Bool(p, "Trigger", c.Trigger, ctx);
                                    });
    r.Register<RotateComp>("RotateComp", [](RotateComp& c, const Json& p, TemplateContext& ctx) {
        // The result is ignored on purpose: on failure RotateV3 simply keeps its default axis.
        Vec3(p, "RotateV3", c.RotateV3, ctx);
        engine::props::Float(p, "Speed", c.Speed, ctx);
    });
    r.Register<DelayDisable>("DelayDisable", [](DelayDisable& c, const Json& p, TemplateContext& ctx) {
        engine::props::Float(p, "DelayDisableTime", c.DelayDisableTime, ctx);
    });
    r.Register<InfoRotateTweenComp>("InfoRotateTweenComp",
                                    [](InfoRotateTweenComp& c, const Json& p, TemplateContext& ctx) {
                                        engine::props::Float(p, "duration", c.duration, ctx);
                                    });
    // These two markers hold no data, so the name alone is enough.
    r.Register<Arrow>("Arrow");
    r.Register<DrawRange>("DrawRange");
    r.Register<Bezier>("Bezier", ReadBezier);
}

}  // namespace Game
