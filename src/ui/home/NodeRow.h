#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace Game {

// Copies of one template node (level pips, stars, text lines), made from its document node when more
// are needed and laid out in a line from the template's place: `step` apart, and centred on the
// template when asked. The template itself stays hidden; spare copies are hidden, never destroyed.
class NodeRow {
  public:
    void Bind(engine::SceneObject* templ, std::shared_ptr<const nlohmann::json> node, engine::Vec2 step,
              bool centred);
    // Shows the first `count` copies (fewer when they cannot be made, logged) and hides the rest.
    void Show(int count);

    bool Bound() const { return templ_ != nullptr && node_ != nullptr; }
    // The copies in use.
    std::vector<engine::SceneObject*> Shown() const;
    int ShownCount() const { return shown_; }

  private:
    engine::SceneObject* Make();

    engine::SceneObject* templ_ = nullptr;
    std::shared_ptr<const nlohmann::json> node_;
    engine::Vec2 step_{};
    bool centred_ = false;
    std::vector<engine::SceneObject*> copies_;
    int shown_ = 0;
};

}  // namespace Game
