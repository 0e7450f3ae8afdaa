/*
 * Shows one bonus text and builds further lines from the document node it remembers.
 */
#include "skills/display/PasitiveSkillItemInfo.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Text.h"

namespace Game {

void PasitiveSkillItemInfo::Bind() {
    if (bound_)
        return;
    // Set before the lookup, so a line without a text logs its error once and not on each Show.
    bound_ = true;
    info = GetObject().GetComponent<engine::Text>();
    if (!info)
        engine::Log::Error("skills: bonus line " + GetObject().Name() + " has no text");
}

void PasitiveSkillItemInfo::Show(const std::string& content) {
    Bind();
    if (info)
        info->text = content;
}

PasitiveSkillItemInfo* PasitiveSkillItemInfo::Clone(engine::SceneObject& parent) const {
    if (!node_)
        return nullptr;
    // Instantiate takes a whole document, so the bare node is wrapped as its root.
    nlohmann::json doc{{"name", GetObject().Name()}, {"root", *node_}};
    engine::SceneObject* made = engine::Instantiate(doc, GetObject().Name(), &parent);
    return made ? made->GetComponent<PasitiveSkillItemInfo>() : nullptr;
}

}  // namespace Game
