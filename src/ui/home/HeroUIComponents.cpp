#include "ui/home/HeroUIComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "ui/home/HeroItem.h"

namespace Game {

namespace {

using nlohmann::json;

void ReadHeroItem(HeroItem& item, const json& p, engine::TemplateContext& ctx) {
    item.pipSpacing = p.value("pipSpacing", item.pipSpacing);
    item.useAvatar = p.value("useAvatar", item.useAvatar);
    if (const json* node = ctx.CurrentNode())
        if (const json* pip = engine::ChildNode(*node, HeroItem::kPipPath))
            item.SetPipNode(*pip);
}

}  // namespace

void RegisterHeroUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<HeroItem>("HeroItem", ReadHeroItem);
}

}  // namespace Game
