#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/player/PlayerView.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/physics/Rigidbody2D.h"
#include "skills/weapons/Skill30001.h"

namespace {

using skilltest::SkillWorld;

// Where a slash appeared (relative to the hero) and which way it faced.
struct Slash {
    float dy;
    bool facing;
    bool operator==(const Slash& o) const { return std::fabs(dy - o.dy) < 1e-4f && facing == o.facing; }
};

std::ostream& operator<<(std::ostream& os, const Slash& s) {
    return os << "{dy " << s.dy << (s.facing ? ", +x}" : ", -x}");
}

class Whip : public SkillWorld {
  protected:
    Game::Skill30001View* View() { return WeaponView<Game::Skill30001View>(30001); }

    // Every slash that appears within `seconds`, in order. Slashes live shorter than a volley takes
    // to leave, so each is noted on its first frame (a pooled item comes back with a new serial).
    std::vector<Slash> Watch(Game::Skill30001View& view, double seconds) {
        std::vector<Slash> seen;
        std::set<std::pair<const void*, uint64_t>> known;
        const engine::Vec3 hero = heroEntity()->GetPlayerView()->Position();
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            Step(1.0 / 60.0);
            for (auto* item : view.LiveItemsOf<Game::Skill30001ItemView>())
                if (known.insert({item, item->SpawnSerial()}).second) {
                    EXPECT_NEAR(item->Position().x, hero.x, 1e-4f);
                    seen.push_back({item->Position().y - hero.y, item->MirrorX()});
                }
        }
        return seen;
    }
    Game::PlayerEntity* heroEntity() { return hero_; }
    Game::PlayerEntity* hero_ = nullptr;
};

struct Volley {
    int amount;
    bool heroFacesRight;
    std::vector<Slash> slashes;
};

class WhipVolleys : public Whip, public ::testing::WithParamInterface<Volley> {};

TEST_P(WhipVolleys, SlashesAlternateSidesAndSpreadWhenMoreThanTwo) {
    const Volley& c = GetParam();
    hero_ = Hero();
    ASSERT_NE(hero_, nullptr);
    ASSERT_NE(Grant(30001), nullptr);
    Game::Skill30001View* view = View();
    ASSERT_NE(view, nullptr);
    // Let the attach volley end, then fire one volley of our own and nothing else.
    Step(0.5);
    ASSERT_EQ(view->ItemCount(), 0u);
    view->Cd = 100.f;
    view->Amount = c.amount;
    hero_->GetPlayerView()->SetMirrorX(c.heroFacesRight);
    view->ExcuteSkill();
    EXPECT_EQ(Watch(*view, 0.1 * c.amount + 0.3), c.slashes);
}

constexpr bool R = true;
constexpr bool L = false;

INSTANTIATE_TEST_SUITE_P(
    Amounts, WhipVolleys,
    ::testing::Values(
        Volley{1, R, {{0.f, R}}}, Volley{1, L, {{0.f, L}}},
        // Two: both at the hero's height, back to back.
        Volley{2, R, {{0.f, R}, {0.f, L}}}, Volley{2, L, {{0.f, L}, {0.f, R}}},
        Volley{3, R, {{-0.35f, R}, {-0.35f, L}, {0.35f, R}}},
        Volley{4, L, {{-0.35f, L}, {-0.35f, R}, {0.35f, L}, {0.35f, R}}},
        // The seventh has no offset left.
        Volley{7, R, {{-0.35f, R}, {-0.35f, L}, {0.35f, R}, {0.35f, L}, {-0.7f, R}, {0.7f, L}, {0.f, R}}}),
    [](const ::testing::TestParamInfo<Volley>& info) {
        return "Amount" + std::to_string(info.param.amount) + (info.param.heroFacesRight ? "Right" : "Left");
    });

TEST_F(Whip, ASlashPlaysItsClipAndEndsWithIt) {
    hero_ = Hero();
    ASSERT_NE(hero_, nullptr);
    ASSERT_NE(Grant(30001), nullptr);
    Game::Skill30001View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->AnimId(), "30001");
    ASSERT_TRUE(WaitForItems(*view, 1));
    auto items = view->LiveItemsOf<Game::Skill30001ItemView>();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0]->Animator(), nullptr);
    EXPECT_EQ(items[0]->Animator()->CurrentName(), "30001");
    // Five frames at 20 a second: a quarter second, then the slash is gone.
    Step(0.15);
    EXPECT_EQ(view->ItemCount(), 1u);
    Step(0.2);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Whip, AMonsterContactRollsTwiceAndKnocksBack) {
    hero_ = Hero();
    ASSERT_NE(hero_, nullptr);
    // An ordinary monster (elites wear armour against knock-back) that outlives two blows.
    Game::MonsterEntity* target = PlaceMonster(1013, {1.5f, 0.f, 0.f});
    Game::MonsterEntity* behind = PlaceMonster(1041, {-2.f, 0.f, 0.f});
    ASSERT_TRUE(target && behind);
    hero_->GetPlayerView()->SetPosition({0.f, 0.f, 0.f});
    h.RunFrames(1);
    const int hp = target->GetMonsterModel()->Hp();
    const int behindHp = behind->GetMonsterModel()->Hp();
    const float x = target->GetMonsterView()->Position().x;
    ASSERT_NE(Grant(30001), nullptr);
    Step(0.4);
    // Level 1: one slash to the right, 6..9 (x 1.1 for the hero's attack, cut) twice.
    const int lost = hp - target->GetMonsterModel()->Hp();
    EXPECT_GE(lost, 12);
    EXPECT_LE(lost, 18);
    EXPECT_EQ(behind->GetMonsterModel()->Hp(), behindHp);
    EXPECT_EQ(heroModel->SkillDamage(), (std::map<int, long long>{{30001, lost}}));
    // The whip's row knocks back: pushed away from the hero.
    EXPECT_GT(target->GetMonsterView()->Position().x, x + 0.01f);
}

TEST_F(Whip, ASlashGoesAfterPenetratePlusOneContacts) {
    hero_ = Hero();
    ASSERT_NE(hero_, nullptr);
    // Six grubs inside the slash; each dies of one contact (6 life against two rolls of 6..9).
    // Clear of the hero and of each other, or the bodies push some out before the slash comes.
    for (float x : {0.85f, 1.5f, 2.15f})
        for (float y : {-0.25f, 0.5f})
            ASSERT_NE(PlaceMonster(1001, {x, y, 0.f}), nullptr);
    // Each one placed nudged the hero (it spawns on it): back to where the slash is drawn from.
    hero_->GetPlayerView()->SetPosition({0.f, 0.f, 0.f});
    h.RunFrames(1);
    ASSERT_NE(Grant(30001), nullptr);
    Game::Skill30001View* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Penetrate, 4);
    ASSERT_TRUE(WaitForItems(*view, 1));
    // Well before its clip ends, the fifth contact took it back.
    Step(0.1);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(heroModel->SkillKills(), (std::map<int, int>{{30001, 5}}));
}

struct WhipLevel {
    int level;
    float cd;
    int penetrate;
    int amount;
    // The row's damage x 1.1 (the hero's attack), cut toward zero.
    int damageMin;
    int damageMax;
};

class WhipLevels : public Whip, public ::testing::WithParamInterface<WhipLevel> {};

TEST_P(WhipLevels, TheRowGivesCoolDownPierceCountAndDamage) {
    const WhipLevel& c = GetParam();
    hero_ = Hero();
    ASSERT_NE(hero_, nullptr);
    Game::ActiveSkillModel* model = Grant(30001, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30001View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_EQ(view->Penetrate, c.penetrate);
    EXPECT_EQ(view->Amount, c.amount);
    EXPECT_EQ(view->AudioId, 620017);
    EXPECT_EQ(view->AnimId(), "30001");
    EXPECT_EQ(skilltest::DamageRange(*model, 400), std::make_pair(c.damageMin, c.damageMax));
    // The next volley, alone, has the row's number of slashes.
    Step(0.8);
    ASSERT_EQ(view->ItemCount() + view->PendingSpawns(), 0u);
    view->Cd = 100.f;
    view->ExcuteSkill();
    EXPECT_EQ(Watch(*view, 0.1 * c.amount + 0.3).size(), static_cast<size_t>(c.amount));
}

INSTANTIATE_TEST_SUITE_P(Rows, WhipLevels,
                         ::testing::Values(WhipLevel{1, 1.3f, 4, 1, 6, 9}, WhipLevel{2, 1.3f, 4, 2, 6, 9},
                                           WhipLevel{3, 1.2f, 6, 2, 8, 13}, WhipLevel{4, 1.1f, 6, 4, 8, 13},
                                           WhipLevel{5, 1.f, 8, 4, 12, 17}),
                         [](const ::testing::TestParamInfo<WhipLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
