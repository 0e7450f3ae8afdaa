#pragma once

#include <string>

#include "battle/player/SkillItemInfo.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace Game {

// One skill slot: the icon image "skill01Icon" and the level badge "levelImg" with its text
// "skillLevel". The parts are found on first use, so a slot that starts hidden still works.
class SkillIconItem : public engine::Component {
  public:
    void Awake() override { Bind(); }

    // Icon and badge; a record with MaxLevel (a reward) shows no badge.
    void Refresh(const SkillItemInfo& info);
    // Icon only.
    void Refresh(const std::string& iconId);
    // Asks the icon atlas for the sprite and shows the image once it arrives.
    void SetIcon(const std::string& id);
    void Hide();

    engine::Image* Icon() { return Bind(), icon; }
    engine::Text* Level() { return Bind(), level; }
    engine::SceneObject* LevelBadge() { return Bind(), levelBadge_; }

  private:
    void Bind();

    engine::Image* icon = nullptr;
    engine::Text* level = nullptr;
    engine::SceneObject* levelBadge_ = nullptr;
    bool bound_ = false;
    // The latest request wins: an earlier sprite that arrives late is dropped.
    std::string wantedIcon_;
};

}  // namespace Game
