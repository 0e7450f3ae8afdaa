#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Root of a screen-space UI tree, drawn over the world. Canvases draw by sorting order, then in the
// order they were created (a document builds depth first, so that is its hierarchy order). A canvas
// nested in another draws as part of it unless it overrides the sorting.
class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    // Screen pixels per canvas unit: the CanvasScaler on this object, else 1. A nested canvas uses
    // its root's.
    float ScaleFactor() const;
    // No canvas above it.
    bool IsRoot() const;
    Canvas* Root();
    // Draws as a sorted group of its own: a root, or a nested canvas with overrideSorting.
    bool IsSortingGroup() const { return IsRoot() || overrideSorting; }
    uint64_t Serial() const { return serial_; }

    // Active sorting-group canvases, back to front.
    static std::vector<Canvas*> Drawing();

  private:
    uint64_t serial_;
};

}  // namespace engine
