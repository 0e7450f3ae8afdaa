/*
 * Turns page indexes into scroll positions from 0 to 1 and eases the ScrollRect towards the chosen
 * one. Start fills posList; a drag end or PageTo picks an entry and goes through Settle, which
 * sets the target and announces the page; Update then covers a part of the remaining way per
 * frame. While isDrag is set, as it is from construction, Step leaves the position alone.
 */
#include "ui/widgets/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Game {

void PageView::Awake() {
    rect = GetObject().GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* r = rect.Get()) {
        beginDrag_ = r->onBeginDrag.Connect([this](engine::PointerEventData& e) { OnBeginDrag(e); });
        endDrag_ = r->onEndDrag.Connect([this](engine::PointerEventData& e) { OnEndDrag(e); });
    } else {
        engine::Log::Error("PageView " + GetObject().Path() + ": no ScrollRect on its object");
    }
}

void PageView::Start() {
    InitPositions();
}

void PageView::OnDestroy() {
    beginDrag_.Reset();
    endDrag_.Reset();
}

void PageView::InitPositions() {
    posList.clear();
    engine::ScrollRect* r = rect.Get();
    engine::RectTransform* content = r ? r->content.Get() : nullptr;
    if (!content)
        return;
    engine::SceneObject& c = content->GetObject();
    int count = static_cast<int>(c.Children().size());
    float width = content->RectSize().x;
    auto* group = c.GetComponent<engine::LayoutGroup>();
    // A fitted layout group is measured from its children, since the fitter may not have set the
    // content's width yet. The first child's width stands for all: 3 children of 200 with spacing
    // 10 and padding 5 on both sides give 630.
    if (count > 0 && group && c.GetComponent<engine::ContentSizeFitter>()) {
        auto* child = c.Children().front()->GetComponent<engine::RectTransform>();
        float childWidth = child ? child->RectSize().x : 0.f;
        width = childWidth * static_cast<float>(count) + group->padding.left + group->padding.right +
                group->spacing * static_cast<float>(count - 1);
    }
    posList = PagePositions(width, count);
}

std::vector<float> PageView::PagePositions(float width, int count) {
    std::vector<float> out;
    if (count <= 0)
        return out;
    float page = width / static_cast<float>(count);
    // The scroll range is the content less one page, so the last page lands on 1: width 400 with 4
    // pages gives page 100, span 300 and positions 0, 0.33, 0.67, 1.
    float span = width - page;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // One page (or no width) has nothing to scroll: every page sits at 0.
        float pos = span > 0.f ? page * static_cast<float>(i) / span : 0.f;
        out.push_back(std::clamp(pos, 0.f, 1.f));
    }
    return out;
}

int PageView::NearestPage(const std::vector<float>& positions, float pos) {
    int best = -1;
    float bestDist = 0.f;
    for (size_t i = 0; i < positions.size(); ++i) {
        float d = std::fabs(positions[i] - pos);
        if (best < 0 || d < bestDist) {
            best = static_cast<int>(i);
            bestDist = d;
        }
    }
    return best;
}

void PageView::Update() {
    Step(engine::Engine::Get().UnscaledDeltaTime());
}

void PageView::Step(float dt) {
    engine::ScrollRect* r = rect.Get();
    if (isDrag || !r)
        return;
    // At speed 20 a frame of 0.016 s covers 0.32 of the remaining distance; from 0.05 s on it
    // covers the whole.
    float t = std::clamp(dt * speed, 0.f, 1.f);
    float cur = r->HorizontalNormalizedPosition();
    float next = cur + (targethorizontal - cur) * t;
    r->SetHorizontalNormalizedPosition(std::clamp(next, 0.f, 1.f));
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
    isDrag = true;
}

void PageView::OnEndDrag(engine::PointerEventData&) {
    engine::ScrollRect* r = rect.Get();
    int index = NearestPage(posList, r ? r->HorizontalNormalizedPosition() : 0.f);
    // With no pages isDrag stays set, so Step keeps the position untouched.
    if (index < 0)
        return;
    Settle(index);
}

void PageView::PageTo(int index) {
    if (posList.empty() || index < 0 || index >= static_cast<int>(posList.size()))
        return;
    Settle(index);
}

void PageView::Settle(int index) {
    curIndex = index;
    isDrag = false;
    targethorizontal = posList[static_cast<size_t>(index)];
    // The glide owns the position now; a fling left over from the drag would fight it.
    if (engine::ScrollRect* r = rect.Get())
        r->StopMovement();
    // Emitted last, so listeners that read CurIndex or TargetHorizontal see the new page. It fires
    // even when the page is the same as before.
    OnIndexChangedNotify.Emit(curIndex);
}

}  // namespace Game
