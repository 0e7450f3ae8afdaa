/*
 * Writes level-card descriptions into the two cards of the level-up panel. SetCardNodes has to
 * come before Init, because Init looks up each card and binds its star and line rows to the nodes
 * held then. After that ShowCard can be called any number of times, reusing the copies the rows
 * have made. No decision about levels or prices is taken here.
 */
#include "ui/home/RoleLevelUpPanelView.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

void SetActive(engine::SceneObject* o, bool active) {
    if (o)
        o->SetActive(active);
}

}  // namespace

// Reads the star sprites back, so the count is that of the stars drawn, not the number asked for.
int RoleLevelUpPanelView::Card::LitStars() const {
    int lit = 0;
    for (engine::SceneObject* star : stars.Shown())
        if (auto* image = star->GetComponent<engine::Image>())
            lit += image->sprite == kStarOn;
    return lit;
}

// Gives the bonus texts now on the card, top to bottom; lines hidden as spares are left out.
std::vector<std::string> RoleLevelUpPanelView::Card::Lines() const {
    std::vector<std::string> texts;
    for (engine::SceneObject* line : lines.Shown())
        if (auto* text = line->GetComponent<engine::Text>())
            texts.push_back(text->text);
    return texts;
}

// Keeps its own copies of both nodes, shared with the rows of both cards. A card that is already
// bound does not pick up nodes set later.
void RoleLevelUpPanelView::SetCardNodes(const nlohmann::json& star, const nlohmann::json& line) {
    starNode_ = std::make_shared<const nlohmann::json>(star);
    lineNode_ = std::make_shared<const nlohmann::json>(line);
}

void RoleLevelUpPanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    levelUpBtn_ = FindComponent<UIButton>(root, "Panel/LevelUpBtn");
    closeBtn_ = FindComponent<UIButton>(root, "Panel/CloseBtn");
    // A pooled view keeps the copies it made on its first use.
    if (!current_.root)
        FindCard(current_, kCurrentPath);
    if (!next_.root)
        FindCard(next_, kNextPath);
}

// Leaves root null when the card is missing, so the next Init looks for it again. A missing child
// leaves a null pointer that ShowCard passes over.
void RoleLevelUpPanelView::FindCard(Card& card, const char* path) {
    engine::SceneObject& root = GetObject();
    card.root = FindObject(root, path);
    if (!card.root)
        return;
    engine::SceneObject& c = *card.root;
    card.icon = FindComponent<engine::Image>(c, "Icon");
    card.name = FindComponent<engine::Text>(c, "Name");
    card.level = FindComponent<engine::Text>(c, "Level");
    card.price = c.FindChild("Price");
    if (card.price) {
        card.fragments = FindComponent<engine::Text>(c, "Price/Fragment/Num");
        card.coins = FindComponent<engine::Text>(c, "Price/Coin/Num");
    }
    card.maxMark = c.FindChild("Max");
    card.starsRoot = FindObject(c, "Stars");
    card.linesRoot = FindObject(c, "Lines");
    // Stars spread sideways around the template: with 5 shown at spacing 44 they stand at -88,
    // -44, 0, 44 and 88.
    card.stars.Bind(FindObject(c, kStarPath), starNode_, {starSpacing, 0.f}, true);
    // Lines run downwards from the template, so the y step is negative: at spacing 50 the third
    // line is 100 below the first.
    card.lines.Bind(FindObject(c, kLinePath), lineNode_, {0.f, -lineSpacing}, false);
}

// Rewrites every part of the card, including the hidden ones, since a pooled view may still hold
// another hero's content.
void RoleLevelUpPanelView::ShowCard(bool next, const RoleLevelShow& show) {
    Card& card = next ? next_ : current_;
    if (card.icon)
        card.icon->sprite = show.icon;
    SetText(card.name, show.name);
    SetText(card.level, show.levelText);
    SetActive(card.maxMark, show.maxMark);
    // The mark replaces the stars, the bonus lines and the level text, so these are switched as
    // the opposite of it.
    SetActive(card.starsRoot, !show.maxMark);
    SetActive(card.linesRoot, !show.maxMark);
    SetActive(card.level ? &card.level->GetObject() : nullptr, !show.maxMark);
    card.stars.Show(show.stars);
    int i = 0;
    for (engine::SceneObject* star : card.stars.Shown())
        if (auto* image = star->GetComponent<engine::Image>())
            image->sprite = i++ < show.lit ? kStarOn : kStarOff;
    card.lines.Show(static_cast<int>(show.lines.size()));
    i = 0;
    // The row shows at most show.lines.size() copies, so the index stays inside the list even when
    // fewer could be made.
    for (engine::SceneObject* line : card.lines.Shown())
        if (auto* text = line->GetComponent<engine::Text>())
            text->text = show.lines[static_cast<size_t>(i++)];
    SetActive(card.price, show.showPrice);
    SetText(card.fragments, std::to_string(show.fragments));
    SetText(card.coins, std::to_string(show.coins));
}

}  // namespace Game
