#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/JsonProps.h"
#include "skills/display/SkillContentView.h"

namespace engine {
class ComponentRegistry;
class TemplateContext;
}  // namespace engine

namespace Game {

// The skill strip's widgets, readable from documents: SkillContentComp ("activeSkillEndPos",
// "pasitiveSkillEndPos"), SkillIconItem, SkillItem and PasitiveSkillItemInfo.
void RegisterSkillDisplayComponents(engine::ComponentRegistry& registry);

// The setting every view derived from SkillContentView reads, for those views' own readers.
inline void ReadSkillContentView(SkillContentView& view, const nlohmann::json& p,
                                 engine::TemplateContext& ctx) {
    engine::props::Bool(p, "showPassitiveSkill", view.showPassitiveSkill, ctx);
}

}  // namespace Game
