/*
 * Checks that protection from hits is counted by source, so the hero can be hurt only when no
 * source still blocks it. The entity's own switch is one source and each handle from BlockHurt is
 * another; the tests open and close them in different orders and probe the model with a hit.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace {

class PlayerHurtState : public playertest::HeroWorld {
  protected:
    // A hit of 10 on the hero; the life it cost.
    int Hit() {
        // Measured as a difference, so it works at whatever life earlier hits have left.
        const int before = heroModel->Hp();
        heroModel->Change(-10);
        return before - heroModel->Hp();
    }
};

TEST_F(PlayerHurtState, TheEntitysOwnSwitchIsOneSourceHoweverOftenItIsThrown) {
    Game::PlayerEntity* hero = SpawnHero();
    ASSERT_NE(hero, nullptr);
    hero->HurtState(false);
    hero->HurtState(false);
    // Two calls, one block: repeating the switch does not stack, so one call with true would be
    // enough to lift it.
    EXPECT_EQ(heroModel->HurtBlocks(), 1);
    EXPECT_EQ(Hit(), 0);
    hero->HurtState(true);
    hero->HurtState(true);
    EXPECT_EQ(heroModel->HurtBlocks(), 0);
    EXPECT_GT(Hit(), 0);
}

TEST_F(PlayerHurtState, OneSourceEndingLeavesTheOthersProtectionStanding) {
    Game::PlayerEntity* hero = SpawnHero();
    ASSERT_NE(hero, nullptr);
    Game::HurtBlock shield = hero->BlockHurt();
    hero->HurtState(false);  // the tutorial, say
    shield.Release();
    EXPECT_EQ(Hit(), 0);
    // The reverse order of the first half: now the switch ends first and the handle must keep
    // protecting.
    shield = hero->BlockHurt();
    hero->HurtState(true);
    EXPECT_EQ(Hit(), 0);
    shield.Release();
    EXPECT_GT(Hit(), 0);
}

TEST_F(PlayerHurtState, TheHeroLeavingGivesItsOwnBlockBack) {
    Game::PlayerEntity* hero = SpawnHero();
    ASSERT_NE(hero, nullptr);
    hero->HurtState(false);
    entities->RemoveEntity(hero->Guid(), true);
    h.RunFrames(1);
    // Asked of the model after its entity is gone: a block left behind would keep the count at 1.
    EXPECT_EQ(heroModel->HurtBlocks(), 0);
    EXPECT_TRUE(heroModel->ReceiveHurt());
}

}  // namespace
