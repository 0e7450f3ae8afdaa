/*
 * Connects the hero tab's components to the template system: for each component type, a reader
 * copies settings from the JSON properties and hands over the child nodes that serve as templates.
 * A property that is absent keeps the default from the class. RegisterHeroUIComponents ties the
 * readers to the type names and adds the level-up panel to the shared PanelRegistry, so it has to
 * run before templates with these types are built.
 */
#include "ui/home/HeroUIComponents.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/home/HeroItem.h"
#include "ui/home/RoleChoicesPanelView.h"
#include "ui/home/RoleLevelUpPanel.h"
#include "ui/home/RoleLevelUpPanelView.h"

namespace Game {

namespace {

using nlohmann::json;

void ReadHeroItem(HeroItem& item, const json& p, engine::TemplateContext& ctx) {
    item.pipSpacing = p.value("pipSpacing", item.pipSpacing);
    item.useAvatar = p.value("useAvatar", item.useAvatar);
    // A card without a pip node is accepted without an error; SetPipNode is just not called.
    if (const json* node = ctx.CurrentNode())
        if (const json* pip = engine::ChildNode(*node, HeroItem::kPipPath))
            item.SetPipNode(*pip);
}

void ReadRoleChoices(RoleChoicesPanelView& view, const json& p, engine::TemplateContext& ctx) {
    view.starSpacing = p.value("starSpacing", view.starSpacing);
    if (const json* node = ctx.CurrentNode())
        if (const json* star = engine::ChildNode(*node, RoleChoicesPanelView::kStarPath))
            view.SetStarNode(*star);
}

void ReadLevelUpView(RoleLevelUpPanelView& view, const json& p, engine::TemplateContext& ctx) {
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
    view.starSpacing = p.value("starSpacing", view.starSpacing);
    view.lineSpacing = p.value("lineSpacing", view.lineSpacing);
    // Both cards are built alike: the current card's templates serve the two.
    const json* node = ctx.CurrentNode();
    const json* card = node ? engine::ChildNode(*node, RoleLevelUpPanelView::kCurrentPath) : nullptr;
    const json* star = card ? engine::ChildNode(*card, RoleLevelUpPanelView::kStarPath) : nullptr;
    const json* line = card ? engine::ChildNode(*card, RoleLevelUpPanelView::kLinePath) : nullptr;
    // The two templates are handed over together, so one missing star or line leaves neither set.
    // The flags and spacings read above stay applied.
    if (!star || !line) {
        ctx.Error(std::string("no star or bonus line template under ") + RoleLevelUpPanelView::kCurrentPath);
        return;
    }
    view.SetCardNodes(*star, *line);
}

}  // namespace

void RegisterHeroUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<HeroItem>("HeroItem", ReadHeroItem);
    registry.Register<RoleChoicesPanelView>("RoleChoicesPanelView", ReadRoleChoices);
    registry.Register<RoleLevelUpPanelView>("RoleLevelUpPanelView", ReadLevelUpView);
    // The panel goes into the shared panel registry, not the one passed in, which takes the
    // component readers.
    PanelRegistry::Instance().Register<RoleLevelUpPanel>();
}

}  // namespace Game
