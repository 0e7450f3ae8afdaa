#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what it holds: the layout group on the same object, else its Text. The
// anchors are kept; the pivot stays where it is, so the rectangle grows away from it.
class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void LateUpdate() override { Fit(); }
};

}  // namespace engine
