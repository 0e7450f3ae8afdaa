#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace Game {

// One toast: shows its text, waits, rises and hides, then says it is free again.
class TipItem : public engine::Component {
  public:
    static constexpr float kWait = 0.5f;
    static constexpr float kRise = 0.8f;
    static constexpr float kTop = 300.f;

    void Awake() override;
    void OnDestroy() override;

    void Show(const std::string& text, std::function<void()> callback);

    engine::Text* Tip() const { return tip.Get(); }
    bool Showing() const { return rise_.IsActive(); }

    // The document node this item was built from, so more items like it can be built.
    void SetTemplateNode(const nlohmann::json& node) { node_ = std::make_shared<const nlohmann::json>(node); }
    // A new item like this one under `parent` (none when it was not built from a document).
    TipItem* Clone(engine::SceneObject& parent) const;

  private:
    engine::Ref<engine::Text> tip;
    engine::Tween rise_;
    std::shared_ptr<const nlohmann::json> node_;
};

}  // namespace Game
