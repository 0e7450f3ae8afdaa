/*
 * Ties the battle screens to the template system: view and item types are registered under their
 * component names, mostly with a reader that copies settings out of the JSON properties, and the
 * panel classes go into the PanelRegistry singleton. The level-up and game-over readers also hand
 * their view the JSON node of its template item, from which the view builds copies later. UIButton
 * has to be registered before this runs, because the bonus item borrows its reader.
 */
#include "ui/battle/BattleUIComponents.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateContext.h"
#include "skills/display/SkillDisplayComponents.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/battle/GamePausePanelView.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/GamePlayingPanelView.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/LevelUpPanelView.h"
#include "ui/battle/PreAdItem.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/battle/PreGamePanelView.h"
#include "ui/battle/RewardItem.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/battle/TreasureBoxPanelView.h"
#include "ui/framework/PanelRegistry.h"

namespace Game {

namespace {

using nlohmann::json;

// Works for any view type that has both flags and is accepted by ReadSkillContentView. A missing
// key keeps the value the view already has, while a key of the wrong JSON type makes value()
// throw.
template <class T>
void ReadSkillView(T& view, const json& p, engine::TemplateContext& ctx) {
    ReadSkillContentView(view, p, ctx);
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

void ReadLevelUpView(LevelUpPanelView& view, const json& p, engine::TemplateContext& ctx) {
    // The common settings are read first; the item node is optional, and SetItemNode is not called
    // when there is no current node or nothing at kItemPath.
    ReadSkillView(view, p, ctx);
    // The offers are copies of the template item, made when the view starts.
    if (const json* node = ctx.CurrentNode())
        if (const json* item = engine::ChildNode(*node, LevelUpPanelView::kItemPath))
            view.SetItemNode(*item);
}

// Counterpart of ReadSkillView for views without skill content; the context stays unnamed because
// nothing is taken from it.
void ReadPanelView(UIViewBase& view, const json& p, engine::TemplateContext&) {
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
}

void ReadGameOverView(GameOverPanelView& view, const json& p, engine::TemplateContext& ctx) {
    ReadPanelView(view, p, ctx);
    // Reward lines are copies of the template line, made when there are rewards to list.
    if (const json* node = ctx.CurrentNode())
        if (const json* item = engine::ChildNode(*node, GameOverPanelView::kItemPath))
            view.SetItemNode(*item);
}

// What a bonus item gives is set on the item: a hero factor by its number and the amount.
void ReadPreAdItem(PreAdItem& item, const json& p) {
    using TalentType = GlobalEnum::TalentType;
    // The default is the item's present type, so a document without AddType changes nothing,
    // though that present value still has to pass the range test below.
    const int type = p.value("AddType", static_cast<int>(item.AddType));
    // Both ends are included, and the test relies on the hero factors being numbered without
    // foreign values between AddAtk and AddReLife. The check comes before the cast, so a number
    // outside the range never reaches the item.
    if (type >= static_cast<int>(TalentType::AddAtk) && type <= static_cast<int>(TalentType::AddReLife))
        item.AddType = static_cast<TalentType>(type);
    else
        engine::Log::Error("PreAdItem: " + std::to_string(type) + " is no hero factor; the item keeps " +
                           std::to_string(static_cast<int>(item.AddType)));
    // Read even when the type was refused, so the amount can change while the type stays.
    item.AddValue = p.value("AddValue", item.AddValue);
}

}  // namespace

void RegisterBattleUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayingPanelView>("GamePlayingPanelView", ReadSkillView<GamePlayingPanelView>);
    registry.Register<LevelUpPanelView>("LevelUpPanelView", ReadLevelUpView);
    registry.Register<TreasureBoxPanelView>(
        "TreasureBoxPanelView", [](TreasureBoxPanelView& v, const json& p, engine::TemplateContext& ctx) {
            ReadPanelView(v, p, ctx);
        });

    registry.Register<PreGamePanelView>(
        "PreGamePanelView",
        [](PreGamePanelView& v, const json& p, engine::TemplateContext& ctx) { ReadPanelView(v, p, ctx); });
    registry.Register<GamePausePanelView>("GamePausePanelView", ReadSkillView<GamePausePanelView>);
    registry.Register<GameOverPanelView>("GameOverPanelView", ReadGameOverView);
    registry.Register<RewardItem>("RewardItem");
    // The button's reader is copied into the closure below, so the closure does not rely on this
    // entry pointer once further types are registered. With no UIButton entry the copy is empty
    // and is skipped.
    const engine::ComponentRegistry::Entry* button = registry.Find("UIButton");
    registry.Register<PreAdItem>("PreAdItem",
                                 [reader = button ? button->reader : engine::ComponentRegistry::Reader{}](
                                     PreAdItem& item, const json& p, engine::TemplateContext& ctx) {
                                     // Button settings go in first and the bonus fields after
                                     // them, both from the same properties object.
                                     if (reader)
                                         reader(item, p, ctx);
                                     ReadPreAdItem(item, p);
                                 });

    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<GamePlayingPanel>();
    panels.Register<LevelUpPanel>();
    panels.Register<TreasureBoxPanel>();
    panels.Register<PreGamePanel>();
    panels.Register<GamePausePanel>();
    panels.Register<GameOverPanel>();
}

}  // namespace Game
