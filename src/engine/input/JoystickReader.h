#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Joystick;
class TemplateContext;

// Properties of a Joystick in scene and prefab documents: radius, deadZone, keyboard, controller.
void ReadJoystick(Joystick& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
