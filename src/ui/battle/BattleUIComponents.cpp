#include "ui/battle/BattleUIComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "skills/display/SkillDisplayComponents.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/GamePlayingPanelView.h"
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

}  // namespace

void RegisterBattleUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayingPanelView>("GamePlayingPanelView", ReadSkillView<GamePlayingPanelView>);

    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<GamePlayingPanel>();
}

}  // namespace Game
