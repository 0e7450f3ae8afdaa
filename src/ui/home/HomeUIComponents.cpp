/*
 * Ties the main page view to its template reader and adds the main page to the panel registry. The
 * reader copies two flags and collects the stage slot templates from the strip's children, which
 * it hands to the view as JSON copies.
 */
#include "ui/home/HomeUIComponents.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/home/MainPagePanel.h"
#include "ui/home/MainPagePanelView.h"

namespace Game {

namespace {

using nlohmann::json;

void ReadMainPageView(MainPagePanelView& view, const json& p, engine::TemplateContext& ctx) {
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
    // The stage slots are copies of the strip's templates, made when the view starts.
    const json* node = ctx.CurrentNode();
    const json* strip = node ? engine::ChildNode(*node, MainPagePanelView::kMapStripPath) : nullptr;
    if (!strip) {
        ctx.Error(std::string("no stage strip at ") + MainPagePanelView::kMapStripPath);
        return;
    }
    std::vector<json> items;
    // rfind with position 0 matches only at the start, so it is a prefix test: children with other
    // names are passed over, and the matches keep document order. A strip without a children array
    // yields an empty list, which is still handed on without an error.
    if (auto children = strip->find("children"); children != strip->end() && children->is_array())
        for (const json& c : *children)
            if (c.is_object() &&
                c.value("name", std::string()).rfind(MainPagePanelView::kMapItemPrefix, 0) == 0)
                items.push_back(c);
    view.SetMapItemNodes(std::move(items));
}

}  // namespace

void RegisterHomeUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<MainPagePanelView>("MainPagePanelView", ReadMainPageView);

    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<MainPagePanel>();
}

}  // namespace Game
