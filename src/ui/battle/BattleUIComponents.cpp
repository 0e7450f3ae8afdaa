#include "ui/battle/BattleUIComponents.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "skills/display/SkillDisplayComponents.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/GamePlayingPanelView.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/LevelUpPanelView.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/battle/TreasureBoxPanelView.h"
#include "ui/framework/PanelRegistry.h"

namespace Game {

namespace {

using nlohmann::json;

template <class T>
void ReadSkillView(T& view, const json& p, engine::TemplateContext& ctx) {
    ReadSkillContentView(view, p, ctx);
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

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

void ReadLevelUpView(LevelUpPanelView& view, const json& p, engine::TemplateContext& ctx) {
    ReadSkillView(view, p, ctx);
    // The offers are copies of the template item, made when the view starts.
    if (const json* node = ctx.CurrentNode())
        if (const json* item = ChildNode(*node, LevelUpPanelView::kItemPath))
            view.SetItemNode(*item);
}

void ReadPanelView(UIViewBase& view, const json& p, engine::TemplateContext&) {
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

}  // namespace

void RegisterBattleUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayingPanelView>("GamePlayingPanelView", ReadSkillView<GamePlayingPanelView>);
    registry.Register<LevelUpPanelView>("LevelUpPanelView", ReadLevelUpView);
    registry.Register<TreasureBoxPanelView>(
        "TreasureBoxPanelView", [](TreasureBoxPanelView& v, const json& p, engine::TemplateContext& ctx) {
            ReadPanelView(v, p, ctx);
        });

    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<GamePlayingPanel>();
    panels.Register<LevelUpPanel>();
    panels.Register<TreasureBoxPanel>();
}

}  // namespace Game
