/*
 * Registers the map, block and item views under the names documents refer to them by; changing a
 * string breaks the documents that use it.
 */
#include "battle/map/MapComponents.h"

#include "battle/map/DecorationItemView.h"
#include "battle/map/DecorationView.h"
#include "battle/map/MapView.h"
#include "engine/templates/ComponentRegistry.h"

namespace Game {

void RegisterMapComponents(engine::ComponentRegistry& registry) {
    registry.Register<MapView>("MapView");
    registry.Register<DecorationView>("DecorationView");
    registry.Register<DecorationItemView>("DecorationItemView");
}

}  // namespace Game
