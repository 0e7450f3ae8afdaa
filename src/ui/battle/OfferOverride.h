#pragma once

#include <functional>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "core/GlobalEnum.h"

namespace Game {

// Offers that replace the hero's rolled ones on the level-up and treasure screens when installed in the
// battle's context: a scripted tutorial, or a test that needs fixed offers. Either part may be empty.
class OfferOverride {
  public:
    using OpenFrom = GlobalEnum::LuckOpenFormType;

    virtual ~OfferOverride() = default;

    std::function<std::vector<SkillItemInfo>(OpenFrom)> roll;
    std::function<int()> luckCount;
};

}  // namespace Game
