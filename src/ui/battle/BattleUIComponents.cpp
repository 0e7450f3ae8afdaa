#include "ui/battle/BattleUIComponents.h"

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "skills/display/SkillContentComp.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/GamePlayingPanelView.h"
#include "ui/framework/PanelRegistry.h"

namespace Game {

namespace {

using nlohmann::json;

// Stands in for a skill strip part whose class is not registered: the template still builds.
class StripPart : public engine::Component {};

void ReadVec3(const json& p, const char* key, engine::Vec3& out, engine::TemplateContext& ctx) {
    auto it = p.find(key);
    if (it == p.end())
        return;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        ctx.Error(std::string(key) + " is [x, y, z]");
        return;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

template <class T>
void ReadSkillView(T& view, const json& p, engine::TemplateContext&) {
    view.IsMask = p.value("IsMask", view.IsMask);
    view.AlwaysShow = p.value("AlwaysShow", view.AlwaysShow);
    view.showPassitiveSkill = p.value("showPassitiveSkill", view.showPassitiveSkill);
}

}  // namespace

void RegisterBattleUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<GamePlayingPanelView>("GamePlayingPanelView", ReadSkillView<GamePlayingPanelView>);

    // The skill strip registers its own parts; these keep the battle screens' templates whole
    // wherever it has not.
    if (!registry.Has("SkillContentComp"))
        registry.Register<SkillContentComp>(
            "SkillContentComp", [](SkillContentComp& c, const json& p, engine::TemplateContext& ctx) {
                ReadVec3(p, "activeSkillEndPos", c.activeSkillEndPos, ctx);
                ReadVec3(p, "pasitiveSkillEndPos", c.pasitiveSkillEndPos, ctx);
            });
    for (const char* part : {"SkillIconItem", "PasitiveSkillItemInfo"})
        if (!registry.Has(part))
            registry.Register<StripPart>(part);

    PanelRegistry& panels = PanelRegistry::Instance();
    panels.Register<GamePlayingPanel>();
}

}  // namespace Game
