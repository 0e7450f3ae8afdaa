/*
 * Makes the skill strip's widgets creatable by name from templates. Each is registered under its
 * class name; the strip and the bonus line also pass a reader that takes what they need from the
 * template, while the icon slot and the offer have no settings.
 */
#include "skills/display/SkillDisplayComponents.h"

#include <algorithm>
#include <string_view>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "skills/display/PasitiveSkillItemInfo.h"
#include "skills/display/SkillContentComp.h"
#include "skills/display/SkillIconItem.h"
#include "skills/display/SkillItem.h"

namespace Game {

namespace {

using nlohmann::json;

// [x, y] or [x, y, z]; anything else is one error line and leaves the value.
void ReadVec3(const json& p, std::string_view key, engine::Vec3& out, engine::TemplateContext& ctx) {
    auto it = p.find(key);
    // An absent key is no error: the default from the class declaration stays.
    if (it == p.end())
        return;
    // Size and element types are checked before any read, so a bad value never leaves the vector
    // half written. Two numbers are enough: [0, -420] becomes (0, -420, 0).
    const bool shaped = it->is_array() && (it->size() == 2 || it->size() == 3) &&
                        std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
    if (!shaped) {
        engine::props::BadValue(key, "[x, y] or [x, y, z]", ctx);
        return;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.f};
}

}  // namespace

void RegisterSkillDisplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<SkillContentComp>("SkillContentComp",
                                        [](SkillContentComp& c, const json& p, engine::TemplateContext& ctx) {
                                            ReadVec3(p, "activeSkillEndPos", c.activeSkillEndPos, ctx);
                                            ReadVec3(p, "pasitiveSkillEndPos", c.pasitiveSkillEndPos, ctx);
                                        });
    registry.Register<SkillIconItem>("SkillIconItem");
    registry.Register<SkillItem>("SkillItem");
    registry.Register<PasitiveSkillItemInfo>(
        "PasitiveSkillItemInfo", [](PasitiveSkillItemInfo& c, const json&, engine::TemplateContext& ctx) {
            // The bonus line reads no property of its own; it is given the whole node it is built
            // from, if the context has one.
            if (const json* node = ctx.CurrentNode())
                c.SetTemplateNode(*node);
        });
}

}  // namespace Game
