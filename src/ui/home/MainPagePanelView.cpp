/*
 * Finds the home screen's controls by path, builds the stage slots and writes the values it is
 * given into them. SetMapItemNodes has to come before the first Init, because the slots are made
 * there from those nodes. RefreshMapItems then assigns stages to slots, and ShowMapPage slides the
 * strip; both rest on the slots lying page after page, with the slot count divided by mapItemMax
 * as the page size. A click on a slot leaves as OnMapItemClickNotify with the stage id, and a
 * control that was not found stays null and is skipped by its setter.
 */
#include "ui/home/MainPagePanelView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/MyToggleGroup.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

void SetNumber(engine::Text* text, int value) {
    if (text)
        text->text = std::to_string(value);
}

}  // namespace

void MainPagePanelView::Init() {
    UIViewBase::Init();
    // Comes before the slots, since MakeMapSlots gives up without strip_.
    FindControls();
    // A pooled view keeps the slots it made on its first use.
    if (mapSlots_.empty())
        MakeMapSlots();
}

// The paths have to match the node names of the prefab: a renamed node leaves its pointer null,
// and that part of the screen goes quiet rather than failing.
void MainPagePanelView::FindControls() {
    engine::SceneObject& root = GetObject();
    startBtn_ = FindComponent<UIButton>(root, "Content/Pages/List/Main/StartBtn");
    powerPriceText_ = FindComponent<engine::Text>(root, "Content/Pages/List/Main/StartBtn/Cost/Price");
    stageNumText_ = FindComponent<engine::Text>(root, "Content/Pages/List/Main/StageNum");
    signBtn_ = FindComponent<UIButton>(root, "Content/SignBtn");
    settingBtn_ = FindComponent<UIButton>(root, "Content/SettingBtn");
    giftBtn_ = FindComponent<UIButton>(root, "Content/GiftBtn");
    coinAddBtn_ = FindComponent<UIButton>(root, "Content/TopBar/Coin/AddBtn");
    diamondAddBtn_ = FindComponent<UIButton>(root, "Content/TopBar/Diamond/AddBtn");
    powerAddBtn_ = FindComponent<UIButton>(root, "Content/TopBar/Power/AddBtn");
    adTicketAddBtn_ = FindComponent<UIButton>(root, "Content/TopBar/AdTicket/AddBtn");
    fragmentAddBtn_ = FindComponent<UIButton>(root, "Content/TopBar/Fragment/AddBtn");
    coinText_ = FindComponent<engine::Text>(root, "Content/TopBar/Coin/Num");
    diamondText_ = FindComponent<engine::Text>(root, "Content/TopBar/Diamond/Num");
    adTicketText_ = FindComponent<engine::Text>(root, "Content/TopBar/AdTicket/Num");
    fragmentText_ = FindComponent<engine::Text>(root, "Content/TopBar/Fragment/Num");
    powerText_ = FindComponent<engine::Text>(root, "Content/TopBar/Power/Num");
    powerBar_ = FindComponent<engine::Image>(root, "Content/TopBar/Power/Bar/Fill");
    // The parent of both arrows, so SetArrowsVisible hides the pair with one call.
    arrows_ = FindObject(root, "Content/Arrows");
    leftArrow_ = FindComponent<UIButton>(root, "Content/Arrows/LeftArrow");
    rightArrow_ = FindComponent<UIButton>(root, "Content/Arrows/RightArrow");
    tabs_ = FindComponent<MyToggleGroup>(root, "Content/Tabs");
    pager_ = FindComponent<PageView>(root, "Content/Pages");
    talentRoot_ = FindObject(root, "Content/Pages/List/Talent/Content");
    heroRoot_ = FindObject(root, "Content/Pages/List/Hero/Content");
    hungUpRoot_ = FindObject(root, "Content/Pages/List/HungUp/Content");
    strip_ = FindObject(root, kMapStripPath);
}

void MainPagePanelView::MakeMapSlots() {
    if (!strip_)
        return;
    // The templates, in their order under the strip; the copies go after them.
    std::vector<engine::SceneObject*> templates;
    // rfind from position 0 is a starts-with test: "MapItem2" passes, "OldMapItem" does not. The
    // list is complete before the first copy is made, as the copies join the same children.
    for (const auto& child : strip_->Children())
        if (child->Name().rfind(kMapItemPrefix, 0) == 0)
            templates.push_back(child.get());
    // Template k is paired with node k by position alone, so differing counts would build slots
    // from the wrong nodes.
    if (templates.size() != mapItemNodes_.size()) {
        engine::Log::Error(GetObject().Name() + ": " + std::to_string(templates.size()) +
                           " stage slot templates but " + std::to_string(mapItemNodes_.size()) +
                           " read; no stage slots shown");
        return;
    }
    // One page of the strip holds one copy of every template; the next page sits one strip width on.
    if (auto* rect = strip_->Parent() ? strip_->Parent()->GetComponent<engine::RectTransform>() : nullptr)
        mapPageWidth_ = rect->sizeDelta.x;
    // Rounds on the outside put the slots page after page: with 4 templates there are 12 slots,
    // and slot 5 is the second one of page 1. MapPageOf relies on this order.
    for (int round = 0; round < mapItemMax; ++round)
        for (size_t k = 0; k < templates.size(); ++k) {
            engine::SceneObject& tmpl = *templates[k];
            const nlohmann::json doc{{"name", tmpl.Name()}, {"root", mapItemNodes_[k]}};
            engine::SceneObject* made = engine::Instantiate(doc, tmpl.Name(), strip_);
            if (!made) {
                engine::Log::Error(GetObject().Name() + ": stage slot " + tmpl.Name() + " was not made");
                continue;
            }
            // The new name lacks the template prefix, so a copy cannot pass for a template in a
            // search of the strip.
            made->SetName("Slot" + std::to_string(mapSlots_.size()));
            made->SetActive(true);
            auto* rect = made->GetComponent<engine::RectTransform>();
            auto* tmplRect = tmpl.GetComponent<engine::RectTransform>();
            // Each round moves the template's place one page to the right: x 100 with a page width
            // of 600 gives 100, 700 and 1300.
            if (rect && tmplRect)
                rect->anchoredPosition = {
                    tmplRect->anchoredPosition.x + mapPageWidth_ * static_cast<float>(round),
                    tmplRect->anchoredPosition.y};
            MapSlot slot;
            slot.root = made;
            slot.button = made->GetComponent<UIButton>();
            if (engine::SceneObject* o = made->FindChild("Icon"))
                slot.icon = o->GetComponent<engine::Image>();
            slot.lock = made->FindChild("Lock");
            slot.select = made->FindChild("Select");
            if (engine::SceneObject* o = made->FindChild("SceneNum/Text"))
                slot.sceneNum = o->GetComponent<engine::Text>();
            mapSlots_.push_back(slot);
        }
    // The templates stay under the strip but hidden, so the copies alone are seen.
    for (engine::SceneObject* tmpl : templates)
        tmpl->SetActive(false);
    slotClicks_.clear();
    // Connected after all slots exist. The handler keeps the index and reads the stage id at the
    // click, so a refresh changes what a slot reports without new wiring; id 0 marks a slot
    // without a stage.
    for (size_t i = 0; i < mapSlots_.size(); ++i)
        if (UIButton* b = mapSlots_[i].button)
            slotClicks_.push_back(b->onClick.Connect([this, i] {
                if (i < mapSlots_.size() && mapSlots_[i].mapId != 0)
                    OnMapItemClickNotify.Emit(mapSlots_[i].mapId);
            }));
}

void MainPagePanelView::RefreshMapItems(const std::vector<MapItemInfo>& infos) {
    // Stages beyond the slots are not shown: 14 stages on 12 slots count as 12.
    shownMaps_ = static_cast<int>(std::min(infos.size(), mapSlots_.size()));
    for (size_t i = 0; i < mapSlots_.size(); ++i) {
        MapSlot& slot = mapSlots_[i];
        const MapItemInfo* info = i < infos.size() ? &infos[i] : nullptr;
        // Cleared for unused slots, so neither a click nor MapPageOf can meet a stage from an
        // earlier list.
        slot.mapId = info ? info->Id : 0;
        if (slot.root)
            slot.root->SetActive(info != nullptr);
        if (!info)
            continue;
        // Without an icon id the sprite name is left empty instead of becoming a bare "Icon/".
        if (slot.icon)
            slot.icon->sprite = info->IconId.empty() ? std::string() : "Icon/" + info->IconId;
        if (slot.lock)
            slot.lock->SetActive(info->Lock);
        if (slot.select)
            slot.select->SetActive(info->Select);
        if (slot.sceneNum)
            slot.sceneNum->text = info->SceneNum;
        // The stage number by the start button follows the selected stage; if no shown stage is
        // selected, the old text stays.
        if (info->Select && stageNumText_)
            stageNumText_->text = info->SceneNum;
    }
    // The number of pages may have changed, so the current page is clamped and the arrows are set
    // again.
    ShowMapPage(mapPage_);
}

int MainPagePanelView::MapPageCount() const {
    const int perPage =
        mapItemMax > 0 && !mapSlots_.empty() ? static_cast<int>(mapSlots_.size()) / mapItemMax : 0;
    if (perPage <= 0 || shownMaps_ <= 0)
        return 0;
    // Rounds up, so a partly filled page counts: with 4 slots a page, 8 stages give (8 + 3) / 4 =
    // 2 pages and 9 give 3.
    return (shownMaps_ + perPage - 1) / perPage;
}

int MainPagePanelView::MapPageOf(int mapId) const {
    const int perPage = static_cast<int>(mapSlots_.size()) / mapItemMax;
    // The perPage test keeps the division below from dividing by zero. Slot 5 with 4 a page gives
    // page 1; an id that is not in a slot gives page 0.
    for (size_t i = 0; i < mapSlots_.size() && perPage > 0; ++i)
        if (mapSlots_[i].mapId == mapId)
            return static_cast<int>(i) / perPage;
    return 0;
}

void MainPagePanelView::ShowMapPage(int page) {
    const int count = MapPageCount();
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; hence the separate 0.
    mapPage_ = count > 0 ? std::clamp(page, 0, count - 1) : 0;
    // The strip moves left to bring a later page into view: page 2 at width 600 puts x at -1200,
    // while y is kept.
    if (auto* rect = strip_ ? strip_->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = {-mapPageWidth_ * static_cast<float>(mapPage_), rect->anchoredPosition.y};
    if (leftArrow_)
        leftArrow_->interactable = mapPage_ > 0;
    if (rightArrow_)
        rightArrow_->interactable = mapPage_ + 1 < count;
}

void MainPagePanelView::SetCoin(int coins) {
    SetNumber(coinText_, coins);
}

void MainPagePanelView::SetDiamond(int diamonds) {
    SetNumber(diamondText_, diamonds);
}

void MainPagePanelView::SetAdTicket(int tickets) {
    SetNumber(adTicketText_, tickets);
}

void MainPagePanelView::SetFragment(int fragments) {
    SetNumber(fragmentText_, fragments);
}

// The text shows the true figures while the bar stops at full: 45 of 30 reads "45/30" with a fill
// of 1. A limit of 0 gives an empty bar instead of a division by zero.
void MainPagePanelView::SetPower(int power, int powerLimit) {
    if (powerText_)
        powerText_->text = std::to_string(power) + "/" + std::to_string(powerLimit);
    if (powerBar_)
        powerBar_->fillAmount =
            powerLimit > 0 ? std::clamp(static_cast<float>(power) / static_cast<float>(powerLimit), 0.f, 1.f)
                           : 0.f;
}

// Written as a deduction: a cost of 5 reads "-5".
void MainPagePanelView::SetPowerPrice(int cost) {
    if (powerPriceText_)
        powerPriceText_->text = "-" + std::to_string(cost);
}

void MainPagePanelView::SetArrowsVisible(bool visible) {
    if (arrows_)
        arrows_->SetActive(visible);
}

// The enum's value doubles as the page's index in the tabs and the pager.
void MainPagePanelView::ShowPage(MainPageToggle page, bool instant) {
    const int index = static_cast<int>(page);
    // The positions are read below for the instant jump, so they are worked out first if nobody
    // has done so yet.
    if (pager_ && pager_->PosList().empty())
        pager_->InitPositions();
    if (tabs_)
        tabs_->PageTo(index);
    if (!instant || !pager_)
        return;
    // Puts the scroll straight at the page's stored position after the tab has been switched; an
    // index without a position leaves the scroll alone.
    if (engine::ScrollRect* rect = pager_->Rect(); rect && index < static_cast<int>(pager_->PosList().size()))
        rect->SetHorizontalNormalizedPosition(pager_->PosList()[static_cast<size_t>(index)]);
}

// Like the two getters after it, gives null when the node was not found, upon which the panel logs
// an error and leaves that page unbuilt.
engine::Transform* MainPagePanelView::TalentPageRoot() const {
    return talentRoot_ ? &talentRoot_->GetTransform() : nullptr;
}

engine::Transform* MainPagePanelView::HeroPageRoot() const {
    return heroRoot_ ? &heroRoot_->GetTransform() : nullptr;
}

engine::Transform* MainPagePanelView::HungUpPageRoot() const {
    return hungUpRoot_ ? &hungUpRoot_->GetTransform() : nullptr;
}

// Drops the panel's handler, so a pooled view does not report clicks to its former owner. The
// slots and their click connections stay for the next Init, which then makes none.
void MainPagePanelView::Dispose() {
    OnMapItemClickNotify.Clear();
    UIViewBase::Dispose();
}

}  // namespace Game
