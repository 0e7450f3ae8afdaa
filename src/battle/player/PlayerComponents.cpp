/*
 * Ties the component names found in documents to the hero's view and input types, so that the
 * registry can build them.
 */
#include "battle/player/PlayerComponents.h"

#include <nlohmann/json.hpp>

#include "battle/player/PlayerInput.h"
#include "battle/player/PlayerView.h"
#include "engine/app/JsonProps.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

namespace Game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerView>("PlayerView",
                                  [](PlayerView& v, const nlohmann::json& p, engine::TemplateContext& ctx) {
                                      engine::props::Float(p, "speed", v.speed, ctx);
                                  });
    // Registered without a property reader, so nothing listed for it in a document is read here.
    registry.Register<PlayerInput>("PlayerInput");
}

}  // namespace Game
