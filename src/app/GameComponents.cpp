/*
 * Connects the component names used in template documents to the C++ types behind them. Entries
 * with a lambda also read the component's JSON properties and pass them on through setters or
 * public fields, while a bare Register call reads no properties here. References to other objects
 * arrive as strings and are resolved through the TemplateContext. The larger subsystems add their
 * own components through the functions called at the end.
 */
#include "app/GameComponents.h"

#include <nlohmann/json.hpp>

#include "app/GameServices.h"
#include "app/behaviours/GameGlobal.h"
#include "app/behaviours/LoadingBehaviour.h"
#include "app/behaviours/RestartBehaviour.h"
#include "app/behaviours/StartPanelBehaviour.h"
#include "battle/map/MapComponents.h"
#include "battle/monster/MonsterComponents.h"
#include "battle/player/PlayerComponents.h"
#include "battle/views/ViewComponents.h"
#include "core/GameEntry.h"
#include "core/SceneMgr.h"
#include "core/adapt/AdaptComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/Image.h"
#include "skills/SkillRegistry.h"
#include "ui/battle/BattleUIComponents.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIMgrView.h"
#include "ui/home/HangUpUIComponents.h"
#include "ui/home/HeroUIComponents.h"
#include "ui/home/HomeUIComponents.h"
#include "ui/home/SettingUIComponents.h"
#include "ui/home/TalentUIComponents.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetComponents.h"

namespace Game::App {

using engine::TemplateContext;
using nlohmann::json;

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameEntry>("GameEntry", [](GameEntry& c, const json& p, TemplateContext&) {
        c.SetWorldStarter(&StartGameWorld);  // first: a bad property below must not leave it unset
        // A missing key keeps the component's own default, and the result is raised to at least 1,
        // so a document value of 0 or -5 is stored as 1.
        c.FrameCount = std::max(1, p.value("FrameCount", c.FrameCount));
        // Unlike FrameCount, a missing range template replaces the member's default with an empty
        // string.
        c.OnScreenRangeTemplate = p.value("onScreenRange", std::string());
        c.OffScreenRangeTemplate = p.value("offScreenRange", std::string());
    });
    registry.Register<GameGlobal>("GameGlobal");
    registry.Register<SceneMgr>("SceneMgr");
    registry.Register<RestartBehaviour>("RestartBehaviour");
    registry.Register<UIMgrView>("UIMgrView");
    registry.Register<MainCameraAdapt>("MainCameraAdapt");
    registry.Register<AdaptBg>("AdaptBg");
    registry.Register<AdaptSpineBg>("AdaptSpineBg");
    registry.Register<AdaptUICanvas>("AdaptUICanvas");
    registry.Register<FpsCounter>("FpsCounter");
    registry.Register<StartPanelBehaviour>(
        "StartPanelBehaviour", [](StartPanelBehaviour& c, const json& p, TemplateContext& ctx) {
            // Start of the panel connects the click handler to this button, and logs an error if
            // the reference is null by then.
            c.SetStartButton(ctx.FindComponent<UIButton>(p.value("startBtn", std::string())));
            // An absent or non-array "logos" is skipped without an error; the panel's ChangeLogo
            // then finds null slots and switches nothing.
            if (auto it = p.find("logos"); it != p.end() && it->is_array()) {
                if (it->size() != 2)
                    ctx.Error("logos holds exactly two paths (English, other languages)");
                // The position in the array is the slot number that ChangeLogo reads: 0 shows for
                // English, 1 for any other language. The bound of 2 ignores further entries, and a
                // single entry fills slot 0 alone.
                for (size_t i = 0; i < it->size() && i < 2; ++i)
                    c.SetLogo(static_cast<int>(i), ctx.FindObject((*it)[i].get<std::string>()));
            }
        });
    registry.Register<LoadingBehaviour>(
        "LoadingBehaviour", [](LoadingBehaviour& c, const json& p, TemplateContext& ctx) {
            // This image is the bar: OnLoading sets its fillAmount from the percentage.
            c.SetLoadImage(ctx.FindComponent<engine::Image>(p.value("loadImage", std::string())));
        });
    RegisterViewComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterMonsterComponents(registry);
    RegisterMapComponents(registry);
    // Takes no registry, unlike its neighbours, so what it sets up is held elsewhere.
    RegisterSkills();
    RegisterSkillComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterBattleUIComponents(registry);
    RegisterSettingUIComponents(registry);
    RegisterTalentUIComponents(registry);
    RegisterHeroUIComponents(registry);
    RegisterHangUpUIComponents(registry);
    RegisterHomeUIComponents(registry);
}

}  // namespace Game::App
