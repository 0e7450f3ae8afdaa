#include "app/OfferPolicy.h"

namespace Game::App {

OfferChooser::OfferChooser(OfferPolicy policy, std::uint32_t seed) : policy_(policy), state_(seed) {}

// The choice itself comes with the roster's offers.
int OfferChooser::Choose(const std::vector<SkillItemInfo>& offers, const PlayerModel&) {
    return offers.empty() ? -1 : 0;
}

}  // namespace Game::App
