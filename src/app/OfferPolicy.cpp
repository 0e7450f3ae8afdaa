/*
 * Picks an offer index for the bot at a level-up, and a bonus index before a battle. The fixed
 * policy ranks each offer by what the hero holds and draws no random numbers; the random policy
 * advances the chooser's own generator with each pick, so the order of calls matters for repeating
 * a run.
 */
#include "app/OfferPolicy.h"

#include <algorithm>
#include <limits>

#include "battle/player/PlayerModel.h"
#include "battle/player/SkillModelBase.h"
#include "tables/rows/SkillRows.h"

namespace Game::App {

namespace {

// Lower ranks are taken first.
enum class Rank { WeaponUpgrade, PassiveUpgrade, NewWeapon, NewPassive, Bag, Unknown };

bool InWeaponPool(const PlayerModel& hero, int id) {
    const auto& pool = hero.ActiveSkillPool();
    return std::any_of(pool.begin(), pool.end(),
                       [id](const ActiveSkillTableTable* r) { return r->Id == id; });
}

bool InPassivePool(const PlayerModel& hero, int id) {
    const auto& pool = hero.PassiveSkillPool();
    return std::any_of(pool.begin(), pool.end(),
                       [id](const PassiveSkillTableTable* r) { return r->Id == id; });
}

Rank RankOf(const SkillItemInfo& offer, const PlayerModel& hero) {
    // Asked before the pools, so a skill the hero already holds counts as an upgrade even if a
    // pool still lists its id.
    if (const SkillModelBase* held = hero.GetSkillModel(offer.Id))
        return held->ActiveSkill() ? Rank::WeaponUpgrade : Rank::PassiveUpgrade;
    if (offer.Id == PlayerModel::MoneyBagId || offer.Id == PlayerModel::HpBagId)
        return Rank::Bag;
    if (InWeaponPool(hero, offer.Id))
        return Rank::NewWeapon;
    if (InPassivePool(hero, offer.Id))
        return Rank::NewPassive;
    return Rank::Unknown;
}

}  // namespace

OfferChooser::OfferChooser(OfferPolicy policy, std::uint32_t seed) : policy_(policy), state_(seed) {}

int OfferChooser::Choose(const std::vector<SkillItemInfo>& offers, const PlayerModel& hero) {
    if (offers.empty())
        return -1;
    if (policy_ == OfferPolicy::Random) {
        // Both bounds are inclusive, hence size - 1; the empty check above keeps the range valid.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(offers.size()) - 1);
        return pick(state_);
    }
    return ChooseFixed(offers, hero);
}

// The best rank; among upgrades the skill with the lowest level, ties to the earlier offer.
int OfferChooser::ChooseBonus(int count) {
    if (count <= 0)
        return -1;
    if (policy_ == OfferPolicy::Fixed)
        return 0;
    // -1 is one of the equally likely results: with count 3 the draw is from -1, 0, 1 and 2, so
    // the offer is refused one time in four.
    std::uniform_int_distribution<int> pick(-1, count - 1);
    return pick(state_);
}

int OfferChooser::ChooseFixed(const std::vector<SkillItemInfo>& offers, const PlayerModel& hero) const {
    int best = 0;
    Rank bestRank = Rank::Unknown;
    int bestLevel = std::numeric_limits<int>::max();
    for (size_t i = 0; i < offers.size(); ++i) {
        const Rank rank = RankOf(offers[i], hero);
        const SkillModelBase* held = hero.GetSkillModel(offers[i].Id);
        const int level = held ? held->LV() : 0;
        // Strict comparisons leave ties with the earlier offer. For a new weapon, a held weapon at
        // level 3 and a held weapon at level 2, best goes 0, then 1 by rank, then 2 by level.
        // Skills not held compare at level 0.
        if (i == 0 || rank < bestRank || (rank == bestRank && level < bestLevel)) {
            best = static_cast<int>(i);
            bestRank = rank;
            bestLevel = level;
        }
    }
    return best;
}

}  // namespace Game::App
