#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "ui/home/NodeRow.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Game {

class RoleInfo;
class UIButton;

// One hero as a card, made from the prefab "HeroItem" (the roster, the hang-up slots and the hang-up
// selection use it): the hero's icon, or its full figure when `useAvatar` is set; the lock veil while
// locked; the free-trial badge while a locked hero has today's trial; the fighting badge on the fighting
// hero; one level pip per level up to MaxLevel (copies of the template pip "Levels/Pip"), lit for the
// first CurLevel; and a selection frame. A click tells the hero id. It only shows; pages own the rules.
//
// Use: `Refresh(role)` whenever the hero changes, `SetSelected(bool)` for the frame (Refresh leaves it
// alone), subscribe to `OnItemClickEvent`. `SetInteractable(false)` makes it a plain picture.
class HeroItem : public engine::Component {
  public:
    static constexpr const char* kPrefab = "HeroItem";
    static constexpr const char* kPipPath = "Levels/Pip";
    static constexpr const char* kPipOn = "UI/hero_pip_on";
    static constexpr const char* kPipOff = "UI/hero_pip_off";
    // Horizontal distance between two pips, reference pixels.
    float pipSpacing = 22.f;
    // Shows the hero's full figure instead of its icon.
    bool useAvatar = false;

    void Awake() override;
    void OnDestroy() override;

    void Refresh(const RoleInfo& role);
    // The hero's icon (or full figure) sprite, by its art names or, without them, by its id.
    static std::string Sprite(const RoleInfo& role, bool avatar);
    void SetSelected(bool selected);
    void SetInteractable(bool interactable);

    int Id() const { return id_; }
    bool Selected() const { return selected_; }
    UIButton* Button() const { return button_; }
    engine::Image* Icon() const { return icon_; }
    engine::SceneObject* SelectFrame() const { return select_; }
    engine::SceneObject* LockMark() const { return lock_; }
    engine::SceneObject* TrialMark() const { return trial_; }
    engine::SceneObject* FightMark() const { return fight_; }
    // The pips in use (hidden spares are not listed), and how many of them are lit.
    std::vector<engine::Image*> Pips() const;
    int LitPips() const;
    // The document node of the template pip, kept by the template reader.
    void SetPipNode(const nlohmann::json& node);

    Core::BasicMulticast<int> OnItemClickEvent;

  private:
    int id_ = 0;
    bool selected_ = false;
    UIButton* button_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::SceneObject* select_ = nullptr;
    engine::SceneObject* lock_ = nullptr;
    engine::SceneObject* trial_ = nullptr;
    engine::SceneObject* fight_ = nullptr;
    NodeRow pips_;
    std::shared_ptr<const nlohmann::json> pipNode_;
    engine::Connection click_;
};

}  // namespace Game
