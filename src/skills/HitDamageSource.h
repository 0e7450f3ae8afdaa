#pragma once

#include <optional>

namespace Game {

// An item whose hit is not the weapon's ordinary roll: a bomb's blast gives its first victim the
// blast damage. The flag belongs to that item alone, so two bombs never share it.
class HitDamageSource {
  public:
    virtual ~HitDamageSource() = default;
    // The damage of this contact, and the flag cleared; none for an ordinary roll.
    virtual std::optional<int> TakeHitDamage() = 0;
};

}  // namespace Game
