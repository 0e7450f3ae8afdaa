/*
 * Passes each joystick setting to a typed property reader under a JSON key spelled like the field
 * it fills.
 */
#include "engine/input/JoystickReader.h"

#include "engine/app/JsonProps.h"
#include "engine/input/Joystick.h"

namespace engine {

void ReadJoystick(Joystick& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Float(p, "radius", c.radius, ctx);
    props::Float(p, "deadZone", c.deadZone, ctx);
    props::Bool(p, "keyboard", c.keyboard, ctx);
    props::Bool(p, "controller", c.controller, ctx);
}

}  // namespace engine
