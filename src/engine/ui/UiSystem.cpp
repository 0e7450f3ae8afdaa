/*
 * Lists the visible graphics in drawing order and routes pointer input to the objects under them.
 * CollectDrawList walks each drawing canvas, and the raycasts read that list backwards so that the
 * topmost graphic comes first. ProcessInput passes events to Handle, which tracks one press at a
 * time and delivers through Send. The press, drag and hover targets persist between calls, and
 * Reset clears the press and drag part once the pointer is released or cancelled.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rectangles that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 25 yield
// x 20 and width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Clip {
    bool on = false;
    Rect rect{};
};

// Adds an object's own graphics before its children's, so children and later siblings lie on top.
// `clip` is passed by value: a mask narrows it for this object and its subtree but not for
// siblings.
void Walk(const SceneObject& object, const UiLayout& layout, Clip clip, std::vector<UiDrawItem>& out) {
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
        Rect own = layout.ScreenRect();
        clip = {true, clip.on ? Intersect(clip.rect, own) : own};
    }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled())
            out.push_back({g, layout, layout.ScreenRect(), clip.on, clip.rect});
    for (const auto& child : object.Children()) {
        // Skipping a child drops its whole subtree.
        if (!child->ActiveSelf())
            continue;
        // A nested canvas with its own sorting draws in its own place in the canvas order; a disabled
        // one draws nothing (a hidden panel keeps its objects active under its disabled canvas).
        if (auto* c = child->GetComponent<Canvas>(); c && (!c->Enabled() || c->overrideSorting))
            continue;
        Walk(*child,
             layout.Child(child->GetComponent<RectTransform>(), child->GetTransform().localScale.XY()), clip,
             out);
    }
}

// `kinds` is a bit mask, and one shared bit is enough.
bool Handles(const Component& c, unsigned kinds) {
    auto* h = dynamic_cast<const PointerHandler*>(&c);
    return h && c.IsActiveAndEnabled() && (h->HandledPointerEvents() & kinds) != 0;
}

bool HasHandler(const SceneObject& o, unsigned kinds) {
    for (const auto& c : o.Components())
        if (!c->IsDestroyed() && Handles(*c, kinds))
            return true;
    return false;
}

// The nearest object from `hit` upwards with a handler for one of `kinds`.
SceneObject* FindTarget(SceneObject* hit, unsigned kinds) {
    for (SceneObject* o = hit; o; o = o->Parent())
        if (HasHandler(*o, kinds))
            return o;
    return nullptr;
}

const char* KindName(PointerEventKind kind) {
    switch (kind) {
        case kPointerEnter:
            return "OnPointerEnter";
        case kPointerExit:
            return "OnPointerExit";
        case kPointerDown:
            return "OnPointerDown";
        case kPointerUp:
            return "OnPointerUp";
        case kPointerClick:
            return "OnPointerClick";
        case kBeginDrag:
            return "OnBeginDrag";
        case kDrag:
            return "OnDrag";
        case kEndDrag:
            return "OnEndDrag";
        default:
            return "pointer event";
    }
}

void Send(SceneObject* target, PointerEventKind kind, PointerEventData& data) {
    if (!target)
        return;
    // The handlers are gathered first because a callback may add or remove components, which would
    // upset a loop over Components().
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (!c->IsDestroyed() && Handles(*c, kind))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.GetLive();
        // An earlier handler may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled())
            continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        auto what = [&] {
            return std::string(KindName(kind)) + " of " + c->TypeName() + " on " + c->GetObject().Path();
        };
        Guarded(what, [&] {
            switch (kind) {
                case kPointerEnter:
                    h->OnPointerEnter(data);
                    break;
                case kPointerExit:
                    h->OnPointerExit(data);
                    break;
                case kPointerDown:
                    h->OnPointerDown(data);
                    break;
                case kPointerUp:
                    h->OnPointerUp(data);
                    break;
                case kPointerClick:
                    h->OnPointerClick(data);
                    break;
                case kBeginDrag:
                    h->OnBeginDrag(data);
                    break;
                case kDrag:
                    h->OnDrag(data);
                    break;
                case kEndDrag:
                    h->OnEndDrag(data);
                    break;
                default:
                    break;
            }
        });
    }
}

}  // namespace

std::vector<UiDrawItem> UiSystem::CollectDrawList() {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : Canvas::Drawing()) {
        SceneObject& root = canvas->GetObject();
        // Each canvas starts with an empty clip, so a mask above a nested canvas with its own
        // sorting does not cut it.
        Walk(root, UiLayout::Of(root), Clip{}, out);
    }
    return out;
}

// An object with several graphics under the point appears once for each of them. Rectangle and
// clip tests run before the group check and HitTest.
std::vector<SceneObject*> UiSystem::RaycastAll(Vec2 p) {
    std::vector<SceneObject*> hits;
    auto items = CollectDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->screenRect.Contains(p) || (it->clipped && !it->clip.Contains(p)))
            continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->GetObject()) || !g->HitTest(p))
            continue;
        hits.push_back(&g->GetObject());
    }
    return hits;
}

// The topmost hit wins even if it handles no events, so it covers whatever lies beneath it.
SceneObject* UiSystem::Raycast(Vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::ProcessInput(Input& input) {
    bool handled = false;
    for (const PointerEvent& e : input.PointerEvents()) {
        if (held_ && e.id != pointer_)
            continue;  // a second finger does not steal the press
        Handle(e);
        handled = true;
    }
    // UI may move under a pointer that stands still.
    const PointerState& p = input.Primary();
    // Repeats the hover test when no event was processed. It needs a held press or the mouse,
    // since a finger that is not pressing hovers over nothing.
    if (!handled && (held_ || p.id == kMousePointer) && input.GetPointer(p.id)) {
        PointerEventData data;
        data.pointerId = p.id;
        data.position = p.position;
        SetHovered(Raycast(p.position), data);
    }
}

void UiSystem::Handle(const PointerEvent& e) {
    PointerEventData d;
    d.pointerId = e.id;
    d.position = e.position;
    // lastPosition_ belongs to pointer_, the last one that pressed; for another pointer the
    // difference would be a meaningless jump, so it is zero.
    d.delta = e.id == pointer_ ? e.position - lastPosition_ : Vec2{};
    d.pressPosition = pressPosition_;
    SceneObject* hit = Raycast(e.position);
    d.hovered = hit;
    d.press = press_.Get();
    d.dragging = dragging_;
    switch (e.phase) {
        case PointerPhase::Move:
            if (!held_) {
                // Without a press, only the mouse can hover.
                if (e.id == kMousePointer)
                    SetHovered(hit, d);
                break;
            }
            SetHovered(hit, d);
            if (SceneObject* drag = drag_.Get()) {
                // Small movements do not start a drag. With a threshold of 10, a press at (100,
                // 100) moved to (106, 108) has gone exactly 10 and starts one. dragging_ then
                // stays set even if the pointer returns.
                if (!dragging_ && (e.position - pressPosition_).Length() >= dragThreshold) {
                    dragging_ = true;
                    d.dragging = true;
                    // A drag taken by another object ends the press without a click.
                    if (press_.Get() != drag) {
                        Send(press_.Get(), kPointerUp, d);
                        // If the pressed object is also the drag target, this branch is not taken,
                        // and a release over it still clicks after the drag.
                        eligibleForClick_ = false;
                        press_.Reset();
                        d.press = nullptr;
                    }
                    Send(drag, kBeginDrag, d);
                }
                // The move that starts a drag sends OnBeginDrag and then OnDrag.
                if (dragging_)
                    Send(drag_.Get(), kDrag, d);
            }
            break;
        case PointerPhase::Down: {
            if (held_)
                break;
            held_ = true;
            pointer_ = e.id;
            pressPosition_ = e.position;
            // `d` was filled with the previous press position, so it is corrected before any
            // handler sees it.
            d.pressPosition = e.position;
            // Enter goes out before down, which matters for a finger, as it has no hover before it
            // touches.
            SetHovered(hit, d);
            // The nearest OnPointerDown handler takes the press. Failing that, the nearest click
            // handler is remembered, so that an object handling only clicks can still be clicked.
            SceneObject* press = FindTarget(hit, kPointerDown);
            if (!press)
                press = FindTarget(hit, kPointerClick);
            press_ = press;
            // Searched separately from the press target, so a drag may belong to an ancestor, such
            // as a scrolling area around a button.
            drag_ = FindTarget(hit, kBeginDrag | kDrag | kEndDrag);
            eligibleForClick_ = true;
            dragging_ = false;
            d.press = press;
            Send(press, kPointerDown, d);
            break;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            if (!held_ || e.id != pointer_)
                break;
            SceneObject* press = press_.Get();
            // The up event goes to the object that was pressed, wherever the pointer is released.
            Send(press, kPointerUp, d);
            if (e.phase == PointerPhase::Up && eligibleForClick_ && press) {
                // A click needs the release to resolve to the pressed object. Released over a
                // child without a click handler, the search climbs to the parent and still
                // matches.
                SceneObject* click = FindTarget(hit, kPointerClick);
                if (click == press)
                    Send(click, kPointerClick, d);
            }
            // Sent for Cancel as well, so a drag that began also ends. Reset has to come after it,
            // because it clears drag_.
            if (dragging_)
                Send(drag_.Get(), kEndDrag, d);
            Reset();
            // A finger that lifts is no longer over anything.
            if (e.id != kMousePointer)
                SetHovered(nullptr, d);
            break;
        }
    }
    // Stored last, since the delta above needs the previous position.
    lastPosition_ = e.position;
}

// Compares the chain from the hit up to the root with the objects entered before. Moving from A to
// B inside one panel sends exit to A and enter to B, and the panel gets neither. A null hit gives
// an empty chain, so everything entered is exited.
void UiSystem::SetHovered(SceneObject* hit, PointerEventData& data) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = hit; o; o = o->Parent())
        chain.push_back(o);
    // The old list is kept aside for both comparisons while entered_ is rebuilt.
    auto old = std::move(entered_);
    entered_.clear();
    for (auto& ref : old) {
        SceneObject* o = ref.Get();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
            Send(o, kPointerExit, data);
    }
    for (SceneObject* o : chain) {
        bool was =
            std::any_of(old.begin(), old.end(), [&](const Ref<SceneObject>& r) { return r.Get() == o; });
        if (!was)
            Send(o, kPointerEnter, data);
        // Recorded even if the object has no enter handler, so that entered_ mirrors the whole
        // chain.
        entered_.emplace_back(o);
    }
    hovered_ = hit;
}

// Sends no events and leaves the hover state, pointer_ and lastPosition_ as they are.
void UiSystem::Reset() {
    press_.Reset();
    drag_.Reset();
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
}

}  // namespace engine
