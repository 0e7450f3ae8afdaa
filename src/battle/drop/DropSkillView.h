#pragma once

#include "battle/views/ParticleView.h"

namespace Game {

// The jet drop's flame: a looping particle effect under the hero with a trigger that reports the
// monsters it reaches.
class DropSkillView : public ParticleView {
  public:
    void Init() override;
};

}  // namespace Game
