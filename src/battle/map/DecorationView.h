#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "world/ViewBase.h"

namespace Game {

class DecorationItemView;

// A decoration block: its items are the child item views, each named by its decoration id.
class DecorationView : public ViewBase {
  public:
    static constexpr float kFlashTick = 0.1f;
    static constexpr float kFlashDuration = 0.5f;

    void Init() override;
    void Pause(bool pause) override;
    void Dispose() override;

    // Marks the items whose names are listed as breakable for a drop.
    void SetDropType(const std::vector<std::string>& dropIds);
    DecorationItemView* GetItem(const std::string& name) const;
    // The item's position; the block's own when there is no such item.
    engine::Vec3 GetItemPos(const std::string& name) const;
    // Whether the item's drop was taken.
    bool HavedDrop(const std::string& name) const;
    // Flashes red and white (a still tint with reduced flashing), then the item vanishes and the luck
    // roll is raised.
    void ItemDrop(const std::string& name);

    const std::vector<DecorationItemView*>& ItemViews() const { return itemViews; }
    int ChangeCount() const { return changeCount; }

  private:
    void FlashTick();
    // The flashing item vanishes and its luck roll is raised.
    void FinishFlash();

    std::vector<DecorationItemView*> itemViews;
    int changeCount = 1;
    // The item flashing now; one at a time, as the flash task is one per view.
    std::string flashingItem;
};

}  // namespace Game
