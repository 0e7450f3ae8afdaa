#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Game {

// One line of the bonus list: the text on its own object. It remembers the document node it was
// built from, so the list can make more lines like it.
class PasitiveSkillItemInfo : public engine::Component {
  public:
    void Awake() override { Bind(); }
    void Show(const std::string& content);

    engine::Text* Info() { return Bind(), info; }
    void SetTemplateNode(const nlohmann::json& node) { node_ = std::make_shared<const nlohmann::json>(node); }
    // A new line like this one under `parent`; none when this one was not built from a document.
    PasitiveSkillItemInfo* Clone(engine::SceneObject& parent) const;

  private:
    void Bind();

    engine::Text* info = nullptr;
    bool bound_ = false;
    std::shared_ptr<const nlohmann::json> node_;
};

}  // namespace Game
