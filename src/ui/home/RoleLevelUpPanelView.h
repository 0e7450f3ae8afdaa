#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/framework/UIViewBase.h"
#include "ui/home/NodeRow.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game {

class UIButton;

// What one level card of the level-up panel shows, already in the display language.
struct RoleLevelShow {
    std::string icon;  // sprite path
    std::string name;
    std::string levelText;
    int stars = 0;                   // stars shown
    int lit = 0;                     // of them lit
    std::vector<std::string> lines;  // one per attribute bonus
    bool showPrice = false;
    int fragments = 0;
    int coins = 0;
    // The top level: the card shows the mark instead of stars and bonuses.
    bool maxMark = false;
};

// The hero level-up panel: two level cards, "Panel/Current" and "Panel/Next", each with the hero's
// icon, name, level, stars (copies of "Stars/Star") and bonus lines (copies of "Lines/Line"), the
// current one with the next level's fragment and coin prices; the level-up and close buttons. It only
// shows; the panel decides.
class RoleLevelUpPanelView : public UIViewBase {
  public:
    static constexpr const char* kCurrentPath = "Panel/Current";
    static constexpr const char* kNextPath = "Panel/Next";
    static constexpr const char* kStarPath = "Stars/Star";
    static constexpr const char* kLinePath = "Lines/Line";
    static constexpr const char* kStarOn = "UI/star";
    static constexpr const char* kStarOff = "UI/star_empty";
    float starSpacing = 44.f;
    float lineSpacing = 50.f;

    struct Card {
        engine::SceneObject* root = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* level = nullptr;
        engine::SceneObject* price = nullptr;
        engine::Text* fragments = nullptr;
        engine::Text* coins = nullptr;
        engine::SceneObject* maxMark = nullptr;
        engine::SceneObject* starsRoot = nullptr;
        engine::SceneObject* linesRoot = nullptr;
        NodeRow stars;
        NodeRow lines;

        int LitStars() const;
        std::vector<std::string> Lines() const;
    };

    void Init() override;

    void ShowCard(bool next, const RoleLevelShow& show);
    // The template nodes of a card's star and line, kept by the template reader.
    void SetCardNodes(const nlohmann::json& star, const nlohmann::json& line);

    const Card& Current() const { return current_; }
    const Card& Next() const { return next_; }
    UIButton* LevelUpBtn() const { return levelUpBtn_; }
    UIButton* CloseBtn() const { return closeBtn_; }

  private:
    void FindCard(Card& card, const char* path);

    Card current_;
    Card next_;
    UIButton* levelUpBtn_ = nullptr;
    UIButton* closeBtn_ = nullptr;
    std::shared_ptr<const nlohmann::json> starNode_;
    std::shared_ptr<const nlohmann::json> lineNode_;
};

}  // namespace Game
