#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Game {

class TalentItemInfo;
class UIButton;

// One talent on the talent page: its icon, the selection frame, the lock mark and a row of level pips
// made from the template pip "Levels/Pip", one per level index (MaxLevel + 1), lit up to CurLevel. A
// click on its button tells the talent id. It only shows; the page owns the rules.
class TalentItem : public engine::Component {
  public:
    static constexpr const char* kPipPath = "Levels/Pip";
    static constexpr const char* kPipOn = "UI/talent_pip_on";
    static constexpr const char* kPipOff = "UI/talent_pip_off";
    // Horizontal distance between two pips, reference pixels.
    float pipSpacing = 26.f;

    void Awake() override;
    void OnDestroy() override;

    void Refresh(const TalentItemInfo& info);

    int Id() const { return id_; }
    UIButton* Button() const { return button_; }
    engine::Image* Icon() const { return icon_; }
    engine::SceneObject* SelectFrame() const { return select_; }
    engine::SceneObject* LockMark() const { return lock_; }
    // The pips in use (hidden spares are not listed), and how many of them are lit.
    std::vector<engine::Image*> Pips() const;
    int LitPips() const;
    // The document node of the template pip, kept by the template reader.
    void SetPipNode(const nlohmann::json& node);

    Core::BasicMulticast<int> OnItemClickEvent;

  private:
    void ShowPips(int count, int lit);
    engine::Image* MakePip();

    int id_ = 0;
    int shownPips_ = 0;
    UIButton* button_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::SceneObject* select_ = nullptr;
    engine::SceneObject* lock_ = nullptr;
    engine::Image* pipTemplate_ = nullptr;
    std::vector<engine::Image*> pips_;
    std::shared_ptr<const nlohmann::json> pipNode_;
    engine::Connection click_;
};

}  // namespace Game
