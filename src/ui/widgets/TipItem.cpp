/*
 * Plays one toast and resets itself for the next. Show sets the text and starts a delayed tween up
 * to kTop; its completion hides the item, puts it back at zero and then calls the callback, so
 * whoever gets the item back can show it again at once. A wait of 0.5 s and a rise of 0.8 s make
 * 1.3 s in all.
 */
#include "ui/widgets/TipItem.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

void TipItem::Awake() {
    engine::SceneObject* child = GetObject().FindChild("Tip");
    tip = child ? child->GetComponent<engine::Text>() : nullptr;
    if (!tip)
        engine::Log::Error("TipItem " + GetObject().Path() + ": no text child \"Tip\"");
}

void TipItem::OnDestroy() {
    // The tween's functions hold raw pointers to this item and its rectangle, so it must not
    // outlive them.
    rise_.Kill();
}

void TipItem::Show(const std::string& text, std::function<void()> callback) {
    if (engine::Text* t = tip.Get())
        t->text = text;
    rise_.Kill();
    auto done = [this, cb = std::move(callback)] {
        GetObject().SetActive(false);
        GetTransform().localPosition = {0.f, 0.f, 0.f};
        if (auto* rt = GetObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {0.f, 0.f};
        if (cb)
            cb();
    };
    // An interface item is placed by its rectangle, anything else by its transform.
    if (auto* rt = GetObject().GetComponent<engine::RectTransform>()) {
        // kTop is an end height, not a distance: from y 0 the item climbs 300, with x kept.
        engine::Vec2 to{rt->anchoredPosition.x, kTop};
        rise_ = engine::tween::To([rt] { return rt->anchoredPosition; },
                                  [rt](engine::Vec2 v) { rt->anchoredPosition = v; }, to, kRise);
        rise_.SetTarget(*this);
    } else {
        engine::Vec3 to = GetTransform().localPosition;
        to.y = kTop;
        rise_ = engine::tween::LocalMove(GetTransform(), to, kRise);
    }
    rise_.SetDelay(kWait).OnComplete(std::move(done));
}

TipItem* TipItem::Clone(engine::SceneObject& parent) const {
    if (!node_)
        return nullptr;
    // Built from the stored node, so changes made to this item at run time, such as being hidden,
    // are not copied.
    nlohmann::json doc{{"name", GetObject().Name()}, {"root", *node_}};
    engine::SceneObject* made = engine::Instantiate(doc, GetObject().Name(), &parent);
    return made ? made->GetComponent<TipItem>() : nullptr;
}

}  // namespace Game
