/*
 * Plays a rewarded advert as a modal scene tree with a countdown. OnShow sets the time left and
 * builds the modal, TickShowing counts it down, and a click on either button calls Finish with
 * whether the reward was earned. OnEnd drops the connections and destroys the tree. The modal and
 * the countdown text are held as Ref handles and tested before use, because something else may
 * destroy those objects first.
 */
#include "engine/host/AdvertSimulator.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color kCover{0.02f, 0.02f, 0.04f, 0.92f};
constexpr Color kPanel{0.16f, 0.17f, 0.21f, 1.f};
constexpr Color kCloseColour{0.25f, 0.55f, 0.3f, 1.f};
constexpr Color kSkipColour{0.45f, 0.45f, 0.5f, 1.f};
constexpr Color kInk{0.17f, 0.11f, 0.09f, 1.f};  // text on a light, drawn panel
constexpr Vec2 kPanelSize{900.f, 520.f};
constexpr Vec2 kButtonSize{300.f, 110.f};

RectTransform& Place(SceneObject& o, Vec2 size, Vec2 position = {}) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
}

Text& Label(SceneObject& parent, const char* name, std::string text, int size, Vec2 box, Vec2 position = {}) {
    auto& o = SceneObject::Create(name, &parent);
    Place(o, box, position);
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    // Labels lie over buttons and must not take the pointer from them.
    t.raycastTarget = false;
    return t;
}

// A sliced sprite when one is given, else the plain colour.
Image& Paint(SceneObject& o, const std::string& sprite, float border, Color plain) {
    auto& image = o.AddComponent<Image>();
    if (sprite.empty()) {
        image.color = plain;
        return image;
    }
    image.SetSprite(sprite);
    // A border of 0 leaves the image type at its default; `plain` goes unused once there is a
    // sprite.
    if (border > 0.f) {
        image.type = ImageType::Sliced;
        image.border = SliceBorder{border, border, border, border};
    }
    return image;
}

SceneObject& MakeButton(SceneObject& parent, const char* name, const char* label, Color colour, Vec2 position,
                        const std::string& sprite, float border) {
    auto& o = SceneObject::Create(name, &parent);
    Place(o, kButtonSize, position);
    Paint(o, sprite, border, colour);
    o.AddComponent<Button>();
    Label(o, "Label", label, 40, kButtonSize);
    return o;
}

}  // namespace

AdvertSimulator::AdvertSimulator(AdvertTiming timing)
    : RewardedAdProvider(timing.loadSeconds), timing_(timing) {}

AdvertSimulator::~AdvertSimulator() {
    // The base destructor can no longer reach this override, so the modal has to be taken down
    // here.
    OnEnd();
}

SceneObject* AdvertSimulator::CloseButton() const {
    // The path must match the object names given in Build.
    return modal_ ? modal_->FindChild("Cover/Panel/Close") : nullptr;
}

SceneObject* AdvertSimulator::SkipButton() const {
    return modal_ ? modal_->FindChild("Cover/Panel/Skip") : nullptr;
}

void AdvertSimulator::OnShow() {
    // Set before Build, whose last step writes the countdown text from it.
    left_ = timing_.countdownSeconds;
    Build();
    Log::Info("host: advert '" + UnitId() + "' shown");
}

void AdvertSimulator::Build() {
    auto& root = SceneObject::Create("HostAdvert");
    SceneObject::DontDestroyOnLoad(root);  // an advert outlives a scene change under it
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
    auto& cover = SceneObject::Create("Cover", &root);
    // A zero size with anchors at opposite corners stretches the cover over the whole canvas.
    auto& coverRect = Place(cover, {});
    coverRect.anchorMin = {0.f, 0.f};
    coverRect.anchorMax = {1.f, 1.f};
    cover.AddComponent<Image>().color = kCover;  // a raycast target: it swallows every pointer

    const AdvertLook& look = timing_.look;
    auto& panel = SceneObject::Create("Panel", &cover);
    Place(panel, kPanelSize);
    Paint(panel, look.panel, look.panelBorder, kPanel);
    // On a drawn panel the title sits on its ribbon and the countdown in the panel's dark ink.
    SceneObject* titleParent = &panel;
    Vec2 titleAt{0.f, 170.f};
    // The ribbon needs a panel sprite as well; on its own it is ignored and the title stays on the
    // plain panel.
    if (look.Styled() && !look.ribbon.empty()) {
        auto& ribbon = SceneObject::Create("Ribbon", &panel);
        // Half the panel's height, 520 * 0.5 = 260, centres the ribbon on the panel's top edge.
        Place(ribbon, {700.f, 150.f}, {0.f, kPanelSize.y * 0.5f});
        Paint(ribbon, look.ribbon, 0.f, kPanel).raycastTarget = false;
        titleParent = &ribbon;
        titleAt = {0.f, 14.f};
    }
    Label(*titleParent, "Title", "Advert", 64, {520.f, 100.f}, titleAt);
    if (look.Styled() && !look.mark.empty()) {
        auto& mark = SceneObject::Create("Mark", &panel);
        Place(mark, {96.f, 96.f}, {0.f, 90.f});
        Paint(mark, look.mark, 0.f, kPanel).raycastTarget = false;
    }
    Text& countdown = Label(panel, "Countdown", "", 40, {800.f, 90.f}, {0.f, look.Styled() ? -10.f : 40.f});
    if (look.Styled())
        countdown.color = kInk;
    countdown_ = Ref<Text>(&countdown);
    auto& close = MakeButton(panel, "Close", "Close", kCloseColour, {-180.f, -160.f}, look.closeButton,
                             look.buttonBorder);
    auto& skip =
        MakeButton(panel, "Skip", "Skip", kSkipColour, {180.f, -160.f}, look.skipButton, look.buttonBorder);
    // `left_` is read at the click, not when connecting: closing with 0.3 s left passes false, at
    // 0 it passes true. The captured `this` relies on OnEnd, which the destructor also runs, to
    // reset both connections.
    closeClicked_ = close.GetComponent<Button>()->onClick.Connect([this] { Finish(left_ <= 0.0); });
    skipClicked_ = skip.GetComponent<Button>()->onClick.Connect([this] { Finish(false); });
    modal_ = Ref<SceneObject>(&root);
    RefreshCountdown();
}

void AdvertSimulator::TickShowing(double seconds) {
    if (!modal_) {
        // Something took the modal down under us; the advert counts as skipped.
        Log::Warning("host: the advert modal was destroyed while it showed; closing the advert");
        Finish(false);
        return;
    }
    // At zero the advert stays up, its reward earned, until a button is clicked.
    if (left_ <= 0.0)
        return;
    left_ -= seconds;
    // Absorbs the rounding left by repeated subtraction and clamps an overshoot: 0.010 minus a
    // 0.016 frame gives -0.006, stored as 0. The close button's test and the text both depend on
    // reaching zero.
    if (left_ < 1e-6)
        left_ = 0.0;
    RefreshCountdown();
}

void AdvertSimulator::RefreshCountdown() {
    Text* text = countdown_.Get();
    if (!text)
        return;
    // Whole seconds, rounded up: 4.2 shows 5 and 0.3 shows 1. The small offset keeps 3.0000001
    // from showing 4.
    text->text = left_ > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left_ - 1e-6))) + " s"
                             : "Reward earned: close the advert";
}

void AdvertSimulator::OnEnd() {
    // The connections go first, so the buttons cannot call into this object once the modal is
    // being destroyed. A second run does nothing, as the connections are empty and the modal is
    // null by then.
    closeClicked_.Reset();
    skipClicked_.Reset();
    if (SceneObject* modal = modal_.Get())
        SceneObject::Destroy(*modal);
    modal_ = {};
    countdown_ = {};
}

}  // namespace engine
