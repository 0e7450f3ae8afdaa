#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "skills/weapons/Skill30009.h"

namespace {

using skilltest::SkillWorld;

// Monster bodies sit this far above their feet.
constexpr float kBodyHeight = 0.56f;

class HolyWater : public SkillWorld {
  protected:
    Game::Skill30009View* View() { return WeaponView<Game::Skill30009View>(30009); }
    static int Hp(Game::MonsterEntity* m) { return m->GetMonsterModel()->Hp(); }

    // The weapon at `level`, its pools kept far longer than a volley so the ticks can be watched.
    Game::Skill30009View* Throw(int level = 1) {
        if (!Hero() || !Grant(30009, level))
            return nullptr;
        Game::Skill30009View* view = View();
        if (view) {
            view->Duration = 30.f;
            view->Cd = 30.f;
        }
        return view;
    }
    // Frames until the view went back to its pool; the timer is not run on the frame that took it, so
    // no strike falls between its end and the next spawn.
    bool UntilGone(const Game::ViewBase* view) {
        for (int i = 0; i < 300; ++i) {
            h.RunFrames(1);
            if (view->Disposed())
                return true;
            timer->Update();
        }
        return false;
    }
    // Frames until `count` flasks have landed; false if they do not within two seconds.
    bool Land(Game::Skill30009View& view, size_t count) {
        for (int i = 0; i < 120; ++i) {
            size_t landed = 0;
            for (Game::Skill30009ItemView* f : view.Flasks())
                landed += f->Landed() ? 1 : 0;
            if (landed >= count)
                return true;
            Step(1.0 / 60.0);
        }
        return false;
    }
    // An elite of 850 life whose body stands in the middle of that pool.
    Game::MonsterEntity* PlaceIn(Game::Skill30009ItemView& flask, int monsterId = 1041) {
        const engine::Vec3 at = flask.Position();
        return PlaceMonster(monsterId, {at.x, at.y - kBodyHeight, 0.f});
    }
    // Moves the other flasks well clear of `keep`.
    static void Clear(Game::Skill30009View& view, Game::Skill30009ItemView* keep) {
        const engine::Vec3 k = keep->Position();
        const engine::Vec3 away =
            k.x > 0.f ? engine::Vec3{k.x - 8.f, k.y, 0.f} : engine::Vec3{k.x + 8.f, k.y, 0.f};
        for (Game::Skill30009ItemView* f : view.Flasks())
            if (f != keep)
                f->SetPosition(away);
    }

    // The weapon's reports about `monster`, by the frame they came in and the item that struck.
    struct Report {
        int frame;
        Game::TriggerView* by;
    };
    std::vector<Report> Watch(Game::Skill30009View& view, Game::MonsterEntity* monster, double seconds) {
        std::vector<Report> reports;
        int frame = 0;
        const Game::ViewBase* target = monster->View();
        Game::EventHandle handle =
            view.OnTriggerrEnterEvent.Subscribe([&](Game::TriggerView* by, Game::ViewBase* other) {
                if (other == target)
                    reports.push_back({frame, by});
            });
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (frame = 0; frame < frames; ++frame)
            Step(1.0 / 60.0);
        return reports;
    }
};

TEST_F(HolyWater, AFlaskLandsIntoAPoolThatStrikesEveryFrequency) {
    Game::Skill30009View* view = Throw();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    Game::Skill30009ItemView* flask = view->Flasks().front();
    ASSERT_NE(flask->Pool(), nullptr);
    EXPECT_FALSE(flask->Landed());
    EXPECT_FALSE(flask->Pool()->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(flask->Speed(), 9.f);
    ASSERT_TRUE(Land(*view, 2));
    EXPECT_FLOAT_EQ(flask->Speed(), 0.f);
    EXPECT_TRUE(flask->Pool()->GetObject().ActiveSelf());
    EXPECT_FALSE(flask->GetObject().FindChild("Sprite")->ActiveSelf());
    // At least a unit inside the screen edges around the hero.
    EXPECT_LE(std::fabs(flask->Position().x), 9.6f - 1.f + 0.3f);
    EXPECT_LE(std::fabs(flask->Position().y), 5.4f - 1.f + 0.3f);
    Clear(*view, flask);
    Game::MonsterEntity* elite = PlaceIn(*flask);
    ASSERT_NE(elite, nullptr);
    const int hp = Hp(elite);
    const std::vector<Report> reports = Watch(*view, elite, 1.5);
    // Frequency 0.5: three ticks in 1.5 s, 30 frames apart, each struck by this pool.
    ASSERT_EQ(reports.size(), 3u);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_NEAR(reports[i].frame - reports[i - 1].frame, 30, 1);
    for (const Report& r : reports)
        EXPECT_EQ(r.by, flask);
    EXPECT_GE(hp - Hp(elite), 3 * 4);
    EXPECT_LE(hp - Hp(elite), 3 * 6);
}

TEST_F(HolyWater, AMonsterInTwoPoolsIsStruckByEachOnEveryTick) {
    Game::Skill30009View* view = Throw();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    ASSERT_TRUE(Land(*view, 2));
    const std::vector<Game::Skill30009ItemView*> flasks = view->Flasks();
    ASSERT_EQ(flasks.size(), 2u);
    flasks[1]->SetPosition(flasks[0]->Position());
    Game::MonsterEntity* elite = PlaceIn(*flasks[0]);
    ASSERT_NE(elite, nullptr);
    const std::vector<Report> reports = Watch(*view, elite, 1.0);
    ASSERT_EQ(reports.size(), 4u);
    // Two ticks, each with one report from either pool.
    for (size_t tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(reports[2 * tick].frame, reports[2 * tick + 1].frame);
        const std::set<Game::TriggerView*> by{reports[2 * tick].by, reports[2 * tick + 1].by};
        EXPECT_EQ(by, (std::set<Game::TriggerView*>{flasks[0], flasks[1]}));
    }
}

TEST_F(HolyWater, TheDurationTakesEveryPoolBackWholeAndEmpty) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30009), nullptr);
    Game::Skill30009View* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    ASSERT_TRUE(Land(*view, 2));
    const std::vector<Game::Skill30009ItemView*> flasks = view->Flasks();
    Clear(*view, flasks[0]);
    Game::MonsterEntity* elite = PlaceIn(*flasks[0]);
    ASSERT_NE(elite, nullptr);
    Step(0.6);
    ASSERT_TRUE(flasks[0]->Inside().Contains(elite->View()));
    // Duration 3 s from the volley: every pool goes, and the next volley comes at 4 s.
    while (view->PassedTime() < 3.f - 1.f / 120.f)
        Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    EXPECT_EQ(view->ItemCount(), 0u);
    for (Game::Skill30009ItemView* f : flasks) {
        EXPECT_FALSE(f->Landed());
        EXPECT_EQ(f->Inside().Size(), 0u);
        EXPECT_TRUE(f->GetObject().FindChild("Sprite")->ActiveSelf());
        EXPECT_FALSE(f->GetObject().FindChild(Game::Skill30009ItemView::kPoolPath)->ActiveSelf());
    }
    EXPECT_TRUE(Watch(*view, elite, 0.9).empty());
}

TEST_F(HolyWater, ALevelUpWidensThePoolsAlreadyLying) {
    Game::Skill30009View* view = Throw(3);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 3));
    ASSERT_TRUE(Land(*view, 3));
    for (Game::Skill30009ItemView* f : view->Flasks())
        EXPECT_FLOAT_EQ(f->Pool()->Scale().x, 1.f);
    ASSERT_NE(Grant(30009), nullptr);
    ASSERT_EQ(view->Level, 4);
    for (Game::Skill30009ItemView* f : view->Flasks())
        EXPECT_FLOAT_EQ(f->Pool()->Scale().x, 1.2f);
}

TEST_F(HolyWater, PausingALandedFlaskHoldsItsPoolAndLeavesItsTrailOff) {
    Game::Skill30009View* view = Throw();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    ASSERT_TRUE(Land(*view, 2));
    Game::Skill30009ItemView* flask = view->Flasks().front();
    ASSERT_NE(flask->MainSystem(), nullptr);
    EXPECT_FALSE(flask->MainSystem()->IsEmitting());
    view->Pause(true);
    EXPECT_TRUE(flask->Paused());
    EXPECT_TRUE(flask->Pool()->Paused());
    view->Pause(false);
    EXPECT_FALSE(flask->Pool()->Paused());
    EXPECT_TRUE(flask->Pool()->MainSystem()->IsPlaying());
    EXPECT_FALSE(flask->MainSystem()->IsEmitting()) << "the broken flask trails again";
}

TEST_F(HolyWater, AMonsterGoneMeanwhileIsNeverStruckThroughItsRecycledView) {
    Game::Skill30009View* view = Throw();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForItems(*view, 2));
    ASSERT_TRUE(Land(*view, 2));
    Game::Skill30009ItemView* flask = view->Flasks().front();
    Clear(*view, flask);
    Game::MonsterEntity* first = PlaceIn(*flask, 1001);
    ASSERT_NE(first, nullptr);
    Step(0.1);
    Game::ViewBase* firstView = first->View();
    ASSERT_TRUE(flask->Inside().Contains(firstView));
    // Its exit goes unheard (it leaves the reported layers first): only the handle can tell this
    // entry from the next monster that wears the view.
    firstView->SetLayer(Game::GlobalEnum::Layer::Default);
    Step(0.1);
    first->GetMonsterModel()->Change(-1000, 0.f, 0, 0, 0);
    // It dissolves and goes back to its pool; the next grub wears its view, far from every pool.
    ASSERT_TRUE(UntilGone(firstView));
    const engine::Vec3 at = flask->Position();
    Game::MonsterEntity* next = PlaceMonster(1001, {at.x > 0.f ? at.x - 5.f : at.x + 5.f, at.y, 0.f});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->View(), firstView) << "the pool was expected to hand the view out again";
    EXPECT_TRUE(Watch(*view, next, 1.5).empty());
    EXPECT_FALSE(flask->Inside().Contains(next->View()));
}

struct HolyWaterLevel {
    int level;
    int amount;
    float duration;
    float scope;
    float frequency;
    int damageMin;  // row damage x 1.1 (the hero's attack), cut toward zero
    int damageMax;
};

class HolyWaterLevels : public HolyWater, public ::testing::WithParamInterface<HolyWaterLevel> {};

TEST_P(HolyWaterLevels, RowsGiveTheFlasksTheirPoolsAndTheirTimes) {
    const HolyWaterLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30009, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    EXPECT_EQ(skilltest::DamageRange(*model, 400), std::make_pair(c.damageMin, c.damageMax));
    Game::Skill30009View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Amount, c.amount);
    // The row's 4 s is longer than every duration.
    EXPECT_FLOAT_EQ(view->Cd, 4.f);
    EXPECT_FLOAT_EQ(view->Duration, c.duration);
    EXPECT_FLOAT_EQ(view->Scope, c.scope);
    EXPECT_FLOAT_EQ(view->Frequency, c.frequency);
    // The table's 6, in field units.
    EXPECT_FLOAT_EQ(view->Speed(), 9.f);
    // Silent: the flask's sound is not played.
    EXPECT_EQ(view->AudioId, 0);
    ASSERT_TRUE(WaitForItems(*view, static_cast<size_t>(c.amount)));
    Step(0.3);
    EXPECT_EQ(view->ItemCount(), static_cast<size_t>(c.amount));
    for (Game::Skill30009ItemView* f : view->Flasks())
        EXPECT_FLOAT_EQ(f->Pool()->Scale().x, c.scope);
}

INSTANTIATE_TEST_SUITE_P(Rows, HolyWaterLevels,
                         ::testing::Values(HolyWaterLevel{1, 2, 3.f, 1.f, 0.5f, 4, 6},
                                           HolyWaterLevel{2, 3, 3.f, 1.f, 0.5f, 4, 6},
                                           HolyWaterLevel{3, 3, 3.5f, 1.f, 0.5f, 5, 8},
                                           HolyWaterLevel{4, 4, 3.5f, 1.2f, 0.5f, 5, 8},
                                           HolyWaterLevel{5, 4, 3.5f, 1.3f, 0.4f, 7, 11}),
                         [](const ::testing::TestParamInfo<HolyWaterLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

struct AmountBonus {
    const char* name;
    float bonus;
    int amount;
};

class HolyWaterAmount : public HolyWater, public ::testing::WithParamInterface<AmountBonus> {};

TEST_P(HolyWaterAmount, ACountBonusRoundsUp) {
    const AmountBonus& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30009);
    ASSERT_NE(model, nullptr);
    heroModel->AddPassiveSkillFactor(Game::GlobalEnum::TalentType::AddAmount, c.bonus);
    // Two flasks in the row, plus the bonus.
    EXPECT_EQ(model->Amount(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, HolyWaterAmount,
                         ::testing::Values(AmountBonus{"None", 0.f, 2}, AmountBonus{"Tenth", 0.1f, 3},
                                           AmountBonus{"Half", 0.5f, 3}, AmountBonus{"Whole", 1.f, 3}),
                         [](const ::testing::TestParamInfo<AmountBonus>& info) { return info.param.name; });

}  // namespace
