/*
 * Makes the framework's views buildable from templates and its panels creatable by class. View
 * names go to the component registry with a reader for their settings, while panel classes go to
 * the shared PanelRegistry. A new panel needs an entry in both.
 */
#include "ui/framework/FrameworkComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "ui/framework/ExChangePanel.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/framework/TestLanguagePanel.h"
#include "ui/framework/UIMgrView.h"
#include "ui/framework/UIViewBase.h"

namespace Game {

namespace {

using nlohmann::json;

// The two settings every panel template may carry.
template <class T>
void ReadPanelView(T& view, const json& p, engine::TemplateContext&) {
    // The field's current value is the fallback, so a template without the key keeps the class
    // default. A key holding a value of the wrong type makes json throw.
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

}  // namespace

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIMgrView>("UIMgrView");
    registry.Register<UIViewBase>("UIViewBase", ReadPanelView<UIViewBase>);
    registry.Register<TestLanguagePanelView>("TestLanguagePanelView", ReadPanelView<TestLanguagePanelView>);
    registry.Register<ExChangePanelView>("ExChangePanelView", ReadPanelView<ExChangePanelView>);

    // Panel classes by name, one line each.
    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<TestLanguagePanel>();
    panels.Register<ExChangePanel>();
}

}  // namespace Game
