/*
 * Runs the hero level-up screen: it turns the selected hero's state into two card descriptions and
 * hands them to the view. Init finds the view, Show wires the buttons and the refresh and language
 * events and draws once, and Hide and Dispose undo the wiring. A level-up click asks the hero
 * manager to buy and shows a toast for the result; the cards change through the manager's refresh
 * event, which leads back to Redraw. The manager and tables are optional pointers, tested before
 * use.
 */
#include "ui/home/RoleLevelUpPanel.h"

#include <optional>
#include <string>

#include "core/GlobalEnum.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HeroItem.h"
#include "ui/widgets/UIButton.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

RoleLevelUpPanelView* RoleLevelUpPanel::View() const {
    return dynamic_cast<RoleLevelUpPanelView*>(UIBasePanel::View());
}

// TryGet may leave either pointer null. Without roleMgr_ the panel has nothing to show or buy;
// without tableMgr_ the cards lose their bonus lines.
void RoleLevelUpPanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    Injection::Context& ctx = injector.GetContext();
    roleMgr_ = ctx.TryGet<RoleChoicesMgr>();
    tableMgr_ = ctx.TryGet<TableManager>();
}

void RoleLevelUpPanel::Init() {
    UIBaseModelPanel::Init();
    // The view is injected before its typed pointer is cached in view_, which the other methods
    // use from then on.
    InjectView();
    view_ = View();
    if (!roleMgr_)
        engine::Log::Error("RoleLevelUpPanel: no hero manager; nothing to level");
}

void RoleLevelUpPanel::Show() {
    UIBaseModelPanel::Show();
    // Dropping earlier connections first keeps a repeated Show from wiring a button twice, which
    // would buy two levels on one click.
    Unwire();
    if (!view_)
        return;
    if (UIButton* b = view_->LevelUpBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnLevelUpClick(); }));
    if (UIButton* b = view_->CloseBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnCloseClick(); }));
    if (roleMgr_)
        roleRefresh_ = roleMgr_->OnRoleRefreshEvent.Subscribe([this] { Redraw(); });
    languageChange_ = EventManager::LanguageChangeEvent.Subscribe([this] { Redraw(); });
    Redraw();
}

void RoleLevelUpPanel::Hide() {
    UIBaseModelPanel::Hide();
    Unwire();
}

void RoleLevelUpPanel::Dispose() {
    // Callbacks go before the pointers they use are cleared.
    Unwire();
    view_ = nullptr;
    roleMgr_ = nullptr;
    tableMgr_ = nullptr;
    UIBaseModelPanel::Dispose();
}

// Can be called at any time, including before the first Show; Show, Hide and Dispose all go
// through it.
void RoleLevelUpPanel::Unwire() {
    buttons_.clear();
    roleRefresh_.Release();
    languageChange_.Release();
}

// Builds one card in steps, and returns what it has when the manager holds no fragment info for
// this level: icon, name, level text and stars, but no bonuses or price.
RoleLevelShow RoleLevelUpPanel::Describe(const RoleInfo& role, int level, bool withPrice) const {
    RoleLevelShow show;
    show.icon = HeroItem::Sprite(role, false);
    if (const RoleTableTable* row = roleMgr_ ? roleMgr_->GetRoleTable(role.RoleId) : nullptr)
        show.name = LanguageMgr::GetLanguage(row->Name);
    show.levelText = Tools::GetDescription(LanguageMgr::GetLanguage(kLevelText), std::to_string(level));
    show.stars = role.MaxLevel;
    show.lit = level;
    const std::optional<RoleFragmentInfo> info =
        roleMgr_ ? roleMgr_->GetRoleLevelFragmentInfo(role.RoleId, level) : std::nullopt;
    if (!info)
        return show;
    // The bonuses in the fragment row's order, which is the order the designers listed them.
    std::vector<int> types;
    if (const RoleFragmentTable* fragments = role.FragmentRow())
        types = fragments->AttributeType;
    else
        for (const auto& [type, value] : info->Factors)
            types.push_back(static_cast<int>(type));
    // Each type becomes one line, with 0 as its value when this level has no factor for it. A type
    // without a talent row is logged and skipped, so there may be fewer lines than types.
    for (int type : types) {
        const auto it = info->Factors.find(static_cast<GlobalEnum::TalentType>(type));
        const float value = it != info->Factors.end() ? it->second : 0.f;
        const TalentTableTable* talent =
            tableMgr_ ? tableMgr_->GetTableById<TalentTableTable>(type) : nullptr;
        if (!talent) {
            engine::Log::Warning("hero level-up: no talent row for attribute " + std::to_string(type));
            continue;
        }
        show.lines.push_back(
            Tools::GetDescription(LanguageMgr::GetLanguage(talent->TypeInfo), value, talent->DataType));
    }
    // The price of the next step is read from the info of the level passed in, so it belongs on
    // the current card. At the top level showPrice stays false.
    if (withPrice && !role.IsMaxLevel()) {
        show.showPrice = true;
        // A cost type missing from the info counts as 0.
        const auto price = [&info](GlobalEnum::CostType type) {
            const auto it = info->CostMsgs.find(type);
            return it != info->CostMsgs.end() ? it->second : 0;
        };
        show.fragments = price(GlobalEnum::CostType::Fragment);
        show.coins = price(GlobalEnum::CostType::Coin);
    }
    return show;
}

// For a hero at level 3 the first card describes level 3 with its price, and the second describes
// level 4 without one. With no hero selected the cards keep their earlier content.
void RoleLevelUpPanel::Redraw() {
    if (!view_)
        return;
    const RoleInfo* role = roleMgr_ ? roleMgr_->CurSelectRole() : nullptr;
    if (!role) {
        engine::Log::Warning("RoleLevelUpPanel: no hero selected; nothing shown");
        return;
    }
    const int level = role->CurLevel();
    view_->ShowCard(false, Describe(*role, level, true));
    if (role->IsMaxLevel()) {
        // Nothing is left to buy: the second card says so instead of repeating the first.
        RoleLevelShow top = Describe(*role, level, false);
        top.maxMark = true;
        top.levelText = LanguageMgr::GetLanguage(kMaxLevelText);
        view_->ShowCard(true, top);
        return;
    }
    view_->ShowCard(true, Describe(*role, level + 1, false));
}

void RoleLevelUpPanel::OnLevelUpClick() {
    if (!roleMgr_ || Closing())
        return;
    // The manager answers 1 for a level bought and -1 for a hero already at the top; every other
    // result is told as not affordable.
    switch (roleMgr_->CurSelectRoleLevelUp()) {
        case 1:
            Tip(kLevelUpDoneText);
            break;
        case -1:
            Tip(kTopLevelText);
            break;
        default:
            Tip(kNotAffordableText);
            break;
    }
}

void RoleLevelUpPanel::OnCloseClick() {
    if (Closing())
        return;
    // The manager's ClosePanel is used while this panel is on top of its stack; otherwise, or
    // without a manager, the panel closes itself.
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<RoleLevelUpPanel>();
    else
        Close({});
}

void RoleLevelUpPanel::Tip(int textId) const {
    EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(textId));
}

}  // namespace Game
