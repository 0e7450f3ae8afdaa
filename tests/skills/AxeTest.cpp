#include <cmath>
#include <optional>
#include <string>

#include "ScreenEdges.h"
#include "SkillFixture.h"
#include "battle/player/PlayerView.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "skills/weapons/Skill30007.h"
#include "world/PathHelper.h"

namespace {

using skilltest::SkillWorld;

constexpr float kFrame = 1.f / 60.f;

// The path data swapped for a test's own while it lives; the data read before comes back after.
class PathsOverride {
  public:
    explicit PathsOverride(const std::string& json) : saved_(Game::PathHelper::Data) {
        Game::PathHelper::Data = Game::PathHelper::Parse(json);
    }
    ~PathsOverride() { Game::PathHelper::Data = saved_; }
    PathsOverride(const PathsOverride&) = delete;
    PathsOverride& operator=(const PathsOverride&) = delete;

  private:
    std::optional<Game::BerierPathData> saved_;
};

// One path of the file: the throw starts at the first control point and lands at the fourth.
std::string PathJson(int id, float endX) {
    return "{\"PathId\": " + std::to_string(id) +
           ", \"PathPoint\": [], \"CtrlPoint\": [{\"x\": 0, \"y\": 0.3}, {\"x\": 0.3, \"y\": 4.6}, "
           "{\"x\": 0.9, \"y\": 4.2}, {\"x\": " +
           std::to_string(endX) + ", \"y\": -5.5}]}";
}

class Axe : public SkillWorld {
  protected:
    Game::Skill30007View* View() { return WeaponView<Game::Skill30007View>(30007); }

    // The first axe of the weapon, waiting for it to be thrown.
    Game::Skill30007ItemView* FirstAxe() {
        Game::Skill30007View* view = View();
        if (!view || !WaitForItems(*view, 1))
            return nullptr;
        auto axes = view->LiveItemsOf<Game::Skill30007ItemView>();
        return axes.empty() ? nullptr : axes.front();
    }

    struct Landing {
        float seconds = -1.f;
        engine::Vec3 at{};
    };
    // Frames from the throw until the axe first reaches the landing height (4 s at most).
    Landing FlyToGround(Game::Skill30007ItemView& axe, float groundY) {
        const Game::Skill30007View* view = View();
        for (int frame = 1; frame <= 240; ++frame) {
            Step(kFrame);
            if (!view || !skilltest::Holds(*view, &axe))
                return {};
            if (axe.Position().y <= groundY)
                return {static_cast<float>(frame) * kFrame, axe.Position()};
        }
        return {};
    }
};

struct FlightCase {
    const char* name;
    float endX;    // both paths' landing x, so the throw lands there
    float flight;  // |end.x - start.x| / 2, within 2.2 … 2.4
};

class AxeFlights : public Axe, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(AxeFlights, LandsOnTheEndOfItsArcAfterTheClampedFlightTime) {
    const FlightCase& c = GetParam();
    PathsOverride paths("{\"Paths\": [" + PathJson(1, c.endX) + ", " + PathJson(2, c.endX) + "]}");
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30007), nullptr);
    Game::Skill30007ItemView* axe = FirstAxe();
    ASSERT_NE(axe, nullptr);
    // Launched from the first control point above the hero (at the origin).
    EXPECT_NEAR(axe->Position().x, 0.f, 1e-4f);
    EXPECT_NEAR(axe->Position().y, 0.3f, 1e-4f);
    const Landing landing = FlyToGround(*axe, -5.5f);
    ASSERT_GT(landing.seconds, 0.f);
    // Physics steps of 0.02 s against frames of 1/60 s: a few hundredths either way.
    EXPECT_NEAR(landing.seconds, c.flight, 0.05f);
    EXPECT_NEAR(landing.at.x, c.endX, 0.1f);
}

// The shipped paths end at x 1.2 and 3.6: 0.6 s and 1.8 s, both raised to 2.2.
INSTANTIATE_TEST_SUITE_P(Ends, AxeFlights,
                         ::testing::Values(FlightCase{"ShortPath", 1.2f, 2.2f},
                                           FlightCase{"LongPath", 3.6f, 2.2f},
                                           FlightCase{"Between", 4.6f, 2.3f},
                                           FlightCase{"Beyond", 6.f, 2.4f}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) { return info.param.name; });

struct SideCase {
    const char* name;
    bool heroMirrored;
    float minX;
    float maxX;
};

class AxeSides : public Axe, public ::testing::WithParamInterface<SideCase> {};

TEST_P(AxeSides, LandsBetweenTheShippedPathEndsOnTheSideTheHeroFaces) {
    const SideCase& c = GetParam();
    Game::PlayerEntity* hero = Hero();
    ASSERT_NE(hero, nullptr);
    hero->GetPlayerView()->SetMirrorX(c.heroMirrored);
    ASSERT_NE(Grant(30007), nullptr);
    Game::Skill30007View* view = View();
    ASSERT_NE(view, nullptr);
    // Control points of paths 1 and 2.
    ASSERT_EQ(view->minPos.size(), 4u);
    ASSERT_EQ(view->maxPos.size(), 4u);
    EXPECT_FLOAT_EQ(view->minPos[3].x, 1.2f);
    EXPECT_FLOAT_EQ(view->maxPos[3].x, 3.6f);
    Game::Skill30007ItemView* axe = FirstAxe();
    ASSERT_NE(axe, nullptr);
    const Landing landing = FlyToGround(*axe, -5.5f);
    ASSERT_GT(landing.seconds, 0.f);
    EXPECT_NEAR(landing.seconds, 2.2f, 0.05f);
    EXPECT_GE(landing.at.x, c.minX - 0.05f);
    EXPECT_LE(landing.at.x, c.maxX + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Facing, AxeSides,
                         ::testing::Values(SideCase{"Right", true, 1.2f, 3.6f},
                                           SideCase{"Left", false, -3.6f, -1.2f}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

TEST_F(Axe, OnlyItsSpriteSpinsEightDegreesAFrame) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30007), nullptr);
    Game::Skill30007ItemView* axe = FirstAxe();
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(axe->Sprite(), nullptr);
    for (int i = 0; i < 3; ++i) {
        const float before = axe->Sprite()->localEulerAngles.z;
        Step(kFrame);
        EXPECT_NEAR(skilltest::WrapDegrees(axe->Sprite()->localEulerAngles.z - before), 8.f, 1e-3f);
    }
    // The arc moves the item along its own axes: the item itself stays unturned.
    EXPECT_FLOAT_EQ(axe->LocalEulerAngles().z, 0.f);
}

TEST_F(Axe, PiercesItsPenetratePlusOneMonstersWithTwoRollsEach) {
    ASSERT_NE(Hero(), nullptr);
    // Elites far off the arc: the contacts are handed to the axe as its trigger would.
    std::vector<Game::MonsterEntity*> elites;
    for (int i = 0; i < 4; ++i)
        elites.push_back(PlaceMonster(1021, {-8.f + 2.f * static_cast<float>(i), 4.f, 0.f}));
    for (auto* e : elites)
        ASSERT_NE(e, nullptr);
    ASSERT_NE(Grant(30007), nullptr);
    Game::Skill30007View* view = View();
    Game::Skill30007ItemView* axe = FirstAxe();
    ASSERT_NE(axe, nullptr);
    // Level 1: Penetrate 3, two rolls of 10..14 × 1.1 (the hero's attack) = 11..15 per contact.
    for (size_t i = 0; i < elites.size(); ++i) {
        const int before = elites[i]->GetMonsterModel()->Hp();
        axe->SendTriggerEnterEvent(axe, elites[i]->View());
        const int lost = Lost(elites[i], before);
        EXPECT_GE(lost, 22) << "contact " << i;
        EXPECT_LE(lost, 30) << "contact " << i;
        EXPECT_EQ(skilltest::Holds(*view, axe), i < 3) << "contact " << i;
    }
    EXPECT_EQ(heroModel->SkillDamage().count(30007), 1u);
}

TEST_F(Axe, TheScreenEdgeTakesItBackWhateverItsPierce) {
    ASSERT_NE(Hero(), nullptr);
    skilltest::ScreenEdges edges(injector);
    ASSERT_TRUE(edges.Placed());
    ASSERT_NE(Grant(30007, 5), nullptr);
    Game::Skill30007View* view = View();
    Game::Skill30007ItemView* axe = FirstAxe();
    ASSERT_NE(axe, nullptr);
    // Penetrate 8 at level 5; the bottom edge still ends the throw before it reaches y -5.5.
    EXPECT_EQ(axe->Penetrate, 8);
    const Landing landing = FlyToGround(*axe, -5.5f);
    EXPECT_LT(landing.seconds, 0.f);
    EXPECT_FALSE(skilltest::Holds(*view, axe));
}

TEST_F(Axe, DisposingTheItemsDropsTheQueuedThrows) {
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30007, 5), nullptr);
    Game::Skill30007View* view = View();
    ASSERT_NE(FirstAxe(), nullptr);
    // Three axes a volley, 0.3 s apart: two still wait.
    ASSERT_EQ(view->PendingSpawns(), 2u);
    view->DisposeAllItems();
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(view->PendingSpawns(), 0u);
    Step(0.7);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(Axe, APathMissingFromTheFileIsLoggedAndTheAxeStaysIdle) {
    PathsOverride paths("{\"Paths\": [" + PathJson(1, 1.2f) + "]}");
    engine::LogCapture log;
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Grant(30007), nullptr);
    Game::Skill30007View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "path 2 not found in BezierPathConfig"));
    Step(3.0);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(view->PendingSpawns(), 0u);
    EXPECT_TRUE(view->minPos.empty());
}

struct AxeLevel {
    int level;
    float cd;
    int penetrate;
    int amount;
    int minDamage;  // row damage × 1.1 (the hero's attack), cut toward zero
    int maxDamage;
};

class AxeLevels : public Axe, public ::testing::WithParamInterface<AxeLevel> {};

TEST_P(AxeLevels, TakesTheRowsCountPierceAndCoolDownAndThrowsSilently) {
    const AxeLevel& c = GetParam();
    ASSERT_NE(Hero(), nullptr);
    Game::ActiveSkillModel* model = Grant(30007, c.level);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->LV(), c.level);
    Game::Skill30007View* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Cd, c.cd);
    EXPECT_EQ(view->Penetrate, c.penetrate);
    EXPECT_EQ(view->Amount, c.amount);
    // The row names a sound; the axe does not play it.
    EXPECT_EQ(view->AudioId, 0);
    EXPECT_TRUE(view->RepelType);
    const auto [lo, hi] = skilltest::DamageRange(*model, 400);
    EXPECT_EQ(lo, c.minDamage);
    EXPECT_EQ(hi, c.maxDamage);
    // One throw every 0.3 s, the first 0.3 s after the volley began.
    Step(0.3 * c.amount + 0.1);
    EXPECT_EQ(view->ItemCount(), static_cast<size_t>(c.amount));
}

INSTANTIATE_TEST_SUITE_P(Rows, AxeLevels,
                         ::testing::Values(AxeLevel{1, 2.4f, 3, 1, 11, 15}, AxeLevel{2, 2.4f, 3, 2, 11, 15},
                                           AxeLevel{3, 2.4f, 5, 2, 14, 19}, AxeLevel{4, 2.2f, 5, 3, 14, 19},
                                           AxeLevel{5, 2.f, 8, 3, 18, 25}),
                         [](const ::testing::TestParamInfo<AxeLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
