#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class ScrollRect;
struct PointerEventData;
}  // namespace engine

namespace Game {

// A horizontal scroll view that snaps to whole pages: a drag that ends settles on the nearest page,
// PageTo glides to one. It stays where it is until the first drag end or PageTo.
class PageView : public engine::Component {
  public:
    engine::Signal<int> OnIndexChangedNotify;
    float speed = 20.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Pages the content's children; run again when the pages change.
    void InitPositions();
    // Glides to that page; nothing when there are no pages or the index is not one of them.
    void PageTo(int index);
    // One frame of the glide over `dt` seconds. A long frame arrives, it never overshoots.
    void Step(float dt);

    void OnBeginDrag(engine::PointerEventData& e);
    void OnEndDrag(engine::PointerEventData& e);

    const std::vector<float>& PosList() const { return posList; }
    int CurIndex() const { return curIndex; }
    float TargetHorizontal() const { return targethorizontal; }
    bool IsDrag() const { return isDrag; }
    engine::ScrollRect* Rect() const { return rect.Get(); }

    // Normalised position of each of `count` pages over a content `width` wide.
    static std::vector<float> PagePositions(float width, int count);
    // The page nearest `pos` (the first on ties); -1 for no pages.
    static int NearestPage(const std::vector<float>& positions, float pos);

  private:
    void Settle(int index);

    engine::Ref<engine::ScrollRect> rect;
    engine::Connection beginDrag_;
    engine::Connection endDrag_;
    float targethorizontal = 0.f;
    std::vector<float> posList;
    bool isDrag = true;
    int curIndex = 0;
};

}  // namespace Game
