#include "ui/framework/FrameworkComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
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
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

}  // namespace

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIMgrView>("UIMgrView");
    registry.Register<UIViewBase>("UIViewBase", ReadPanelView<UIViewBase>);
    registry.Register<TestLanguagePanelView>(
        "TestLanguagePanelView", [](TestLanguagePanelView& v, const json& p, engine::TemplateContext& ctx) {
            ReadPanelView(v, p, ctx);
            if (auto it = p.find("texts"); it != p.end() && it->is_object())
                for (const auto& [path, id] : it->items()) {
                    if (id.is_number_integer())
                        v.textIds.emplace_back(path, id.get<int>());
                    else
                        ctx.Error("texts." + path + " is not a text id");
                }
        });

    // Panel classes by name, one line each.
    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<TestLanguagePanel>();
}

}  // namespace Game
