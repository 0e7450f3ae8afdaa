#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "battle/player/SkillItemInfo.h"

namespace Game {
class PlayerModel;
}

namespace Game::App {

// How the bot chooses among the offers of a level-up: Fixed prefers raising what the hero holds, then a
// new weapon, then a passive; Random picks one at random from its own generator, seeded with the run's
// seed, so a run is reproducible and the two can be compared on the same battle.
enum class OfferPolicy { Fixed, Random };

class OfferChooser {
  public:
    OfferChooser(OfferPolicy policy, std::uint32_t seed);
    // The index of the offer to take; -1 when there is none.
    int Choose(const std::vector<SkillItemInfo>& offers, const PlayerModel& hero);
    // Which of `count` pre-battle bonuses to ask an advert for, or -1 to turn the offer down: Fixed takes
    // the first, Random any or none.
    int ChooseBonus(int count);
    OfferPolicy Policy() const { return policy_; }

  private:
    int ChooseFixed(const std::vector<SkillItemInfo>& offers, const PlayerModel& hero) const;

    OfferPolicy policy_;
    // Its own generator: drawing from the game's would change the battle itself.
    std::mt19937 state_;
};

}  // namespace Game::App
