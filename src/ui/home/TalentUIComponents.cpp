#include "ui/home/TalentUIComponents.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "ui/home/TalentInfo.h"
#include "ui/home/TalentItem.h"
#include "ui/home/TalentPanelView.h"

namespace Game {

namespace {

using nlohmann::json;

// The node at a slash path of child names under `node`; none when a step is missing.
const json* ChildNode(const json& node, std::string_view path) {
    const json* at = &node;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array())
            return nullptr;
        const json* next = nullptr;
        for (const json& c : *children)
            if (c.is_object() && c.value("name", std::string()) == name) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

void ReadPanelView(TalentPanelView& view, const json& p, engine::TemplateContext& ctx) {
    view.columns = p.value("columns", view.columns);
    if (view.columns < 1) {
        ctx.Error("columns must be at least 1");
        view.columns = 1;
    }
    if (auto it = p.find("spacing"); it != p.end() && it->is_array() && it->size() == 2)
        view.spacing = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // The items are copies of the template item, made when there are talents to show.
    if (const json* node = ctx.CurrentNode())
        if (const json* item = ChildNode(*node, TalentPanelView::kItemPath))
            view.SetItemNode(*item);
}

void ReadItem(TalentItem& item, const json& p, engine::TemplateContext& ctx) {
    item.pipSpacing = p.value("pipSpacing", item.pipSpacing);
    if (const json* node = ctx.CurrentNode())
        if (const json* pip = ChildNode(*node, TalentItem::kPipPath))
            item.SetPipNode(*pip);
}

}  // namespace

void RegisterTalentUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<TalentPanelView>("TalentPanelView", ReadPanelView);
    registry.Register<TalentItem>("TalentItem", ReadItem);
    registry.Register<TalentInfo>("TalentInfo");
}

}  // namespace Game
