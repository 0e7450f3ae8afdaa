/*
 * Registers the talent tab's components and reads the JSON properties of the panel and the item.
 * Both readers also hand over the document node of the template child, because the component later
 * instantiates its copies from that node. TalentInfo is registered without a reader.
 */
#include "ui/home/TalentUIComponents.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "ui/home/TalentInfo.h"
#include "ui/home/TalentItem.h"
#include "ui/home/TalentPanelView.h"

namespace Game {

namespace {

using nlohmann::json;

void ReadPanelView(TalentPanelView& view, const json& p, engine::TemplateContext& ctx) {
    view.columns = p.value("columns", view.columns);
    // Zero or a negative count is reported and replaced by 1, since the grid divides by it.
    if (view.columns < 1) {
        ctx.Error("columns must be at least 1");
        view.columns = 1;
    }
    // Any other shape, such as a single number or three values, keeps the spacing the view already
    // has.
    if (auto it = p.find("spacing"); it != p.end() && it->is_array() && it->size() == 2)
        view.spacing = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // The items are copies of the template item, made when there are talents to show.
    if (const json* node = ctx.CurrentNode())
        if (const json* item = engine::ChildNode(*node, TalentPanelView::kItemPath))
            view.SetItemNode(*item);
}

void ReadItem(TalentItem& item, const json& p, engine::TemplateContext& ctx) {
    item.pipSpacing = p.value("pipSpacing", item.pipSpacing);
    if (const json* node = ctx.CurrentNode())
        if (const json* pip = engine::ChildNode(*node, TalentItem::kPipPath))
            item.SetPipNode(*pip);
}

}  // namespace

void RegisterTalentUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<TalentPanelView>("TalentPanelView", ReadPanelView);
    registry.Register<TalentItem>("TalentItem", ReadItem);
    registry.Register<TalentInfo>("TalentInfo");
}

}  // namespace Game
