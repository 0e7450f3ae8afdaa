/*
 * Makes the settings screen available to the program: the view becomes a template component whose
 * JSON properties are read here, and the panel class is entered in the shared panel registry.
 */
#include "ui/home/SettingUIComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/home/SettingPanel.h"
#include "ui/home/SettingPanelView.h"

namespace Game {

void RegisterSettingUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<SettingPanelView>(
        "SettingPanelView", [](SettingPanelView& v, const nlohmann::json& p, engine::TemplateContext&) {
            // A key absent from the JSON keeps the value the view already has.
            v.IsMask = p.value("IsMask", v.IsMask);
            v.AlwaysShow = p.value("AlwaysShow", v.AlwaysShow);
        });
    PanelRegistry::Instance().Register<SettingPanel>();
}

}  // namespace Game
