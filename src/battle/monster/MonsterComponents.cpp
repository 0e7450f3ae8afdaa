/*
 * Registers the monster view together with a reader that applies its document properties. Mass and
 * the fixed flag go through setters, while frame and speed are written straight into the view's
 * fields.
 */
#include "battle/monster/MonsterComponents.h"

#include <nlohmann/json.hpp>

#include "battle/monster/MonsterView.h"
#include "engine/app/JsonProps.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

namespace Game {

void RegisterMonsterComponents(engine::ComponentRegistry& registry) {
    registry.Register<MonsterView>("MonsterView",
                                   [](MonsterView& v, const nlohmann::json& p, engine::TemplateContext& ctx) {
                                       float mass = 0.f;
                                       // The setter runs only when a value was read, so the
                                       // placeholder 0 never reaches the body as a mass.
                                       if (engine::props::Float(p, "mass", mass, ctx))
                                           v.SetMass(mass);
                                       engine::props::Float(p, "frame", v.frame, ctx);
                                       // Starts from the view's current flag, and the setter is
                                       // likewise skipped when nothing was read.
                                       bool fixed = v.IsFixed();
                                       if (engine::props::Bool(p, "IsFixed", fixed, ctx))
                                           v.SetIsFixed(fixed);
                                       engine::props::Float(p, "speed", v.speed, ctx);
                                   });
}

}  // namespace Game
