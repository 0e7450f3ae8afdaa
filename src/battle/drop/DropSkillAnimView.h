#pragma once

#include <string_view>
#include <vector>

#include "battle/views/AnimationItemView.h"

namespace engine {
class SpriteRenderer;
}

namespace Game {

// The flip-book of a field-wide drop effect (the freeze round the hero, a kill-all blast): every
// sprite of it drawn on the Effect layer above what came before, its clip's end reported once.
class DropSkillAnimView : public AnimationItemView {
  public:
    void Init() override;
    void SetSortingLayer(GlobalEnum::SortingLayer layer) override;
    void SetOrderInLayer(int order) override;

  private:
    std::vector<engine::SpriteRenderer*> renderers_;
};

}  // namespace Game
