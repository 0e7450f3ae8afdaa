/*
 * Checks how a monster model gets its life, damage, speed, drop and death result from a table row
 * and a spawn record. The fixture puts a user on stage 101, installs it together with the stage
 * manager, and builds models through Make, which creates, injects and initialises them in that
 * order. Expected stats are worked out from the table rows rather than written as constants. Drop
 * draws are passed in as numbers, so the rolls are repeatable, while speed has a random part and
 * is checked as a range. Deaths are observed through the model's own event and the static game
 * over event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/events/EventManager.h"
#include "progression/UserModel.h"

namespace {

using Game::GlobalEnum;

// Monster models from the shipped rows, with the stage manager of stage 101 giving the group factors.
class MonsterModels : public playertest::PlayerWorld {
  protected:
    // The user and the stage manager are both in the context before the manager takes its injected
    // fields, and the stage is picked last, after Awake. Tests therefore start in group 101001.
    MonsterModels() {
        Game::UserInfo info;
        info.MapId = 101;
        info.FinishGuide = true;
        user.Init(info, nullptr);
        // Installed, not applied: the profile is not injected here.
        ctx.InstallAll(&user, &mapMgr);
        mapMgr.InjectFields(injector);
        mapMgr.Awake();
        mapMgr.SelectMapItem(101);
    }
    // The body runs before the members are destroyed, so the models go while the stage manager and
    // the user still exist. A model that a test has already disposed is disposed again here, so
    // Dispose has to bear a second call.
    ~MonsterModels() override {
        for (auto& m : monsters)
            m->Dispose();
        mapMgr.Dispose();
        user.Dispose();
    }

    const Game::MonsterTableTable* Row(int id) const {
        return tables->GetTableById<Game::MonsterTableTable>(id);
    }

    // The record is handed over by address, and in Ordinary and Formation it is a temporary that
    // ends with their return statement. The model may read it up to the end of Init but must not
    // keep the pointer. The returned reference stays valid when the vector grows, because the
    // vector holds pointers to the models.
    Game::MonsterModel& Make(const Game::MonsterModelInitProp& prop) {
        // The size is read before the new model is stored, so the first id is 20000 and the next
        // 20001.
        monsters.push_back(
            std::make_unique<Game::MonsterModel>(20000 + static_cast<int>(monsters.size()), &prop));
        Game::MonsterModel& m = *monsters.back();
        m.InjectFields(injector);
        m.Init();
        return m;
    }
    Game::MonsterModel& Ordinary(int id, int group = 101001) {
        return Make(Game::MonsterModelInitProp(Row(id), GlobalEnum::SpawnDir::Left, group));
    }
    // The index within the formation is fixed at 3, which the record test expects back from the
    // model.
    Game::MonsterModel& Formation(int id, int specialGroup = 512, float life = 25.f) {
        return Make(Game::MonsterModelInitProp(Row(id), specialGroup, 3, life));
    }

    Game::UserModel user;
    Game::SceneMapMgr mapMgr;
    std::vector<std::unique_ptr<Game::MonsterModel>> monsters;
};

// The choice of constructor alone decides whether a record is special: the form with a group, an
// index and a life time is, the other two are not.
TEST_F(MonsterModels, TheThreeRecordsKeepWhatTheyWereGiven) {
    const auto* row = Row(1001);
    Game::MonsterModelInitProp plain(row);
    EXPECT_FALSE(plain.Special);
    EXPECT_EQ(plain.spawnDir, GlobalEnum::SpawnDir::None);
    Game::MonsterModelInitProp edge(row, GlobalEnum::SpawnDir::Down, 101002);
    EXPECT_EQ(edge.spawnDir, GlobalEnum::SpawnDir::Down);
    EXPECT_EQ(edge.MonsterRefreshId, 101002);
    EXPECT_FALSE(edge.Special);
    Game::MonsterModelInitProp member(row, 512, 4, 25.f);
    EXPECT_TRUE(member.Special);
    EXPECT_EQ(member.SpecialGroupId, 512);
    EXPECT_EQ(member.SpecialGroupIndex, 4);
    EXPECT_FLOAT_EQ(member.LiveTime, 25.f);

    auto& m = Formation(1021, 512, 25.f);
    EXPECT_TRUE(m.Special());
    EXPECT_EQ(m.SpecialGroupType(), GlobalEnum::SpecialGroupType::Diagonal);
    EXPECT_FLOAT_EQ(m.LifeTime(), 25.f);
    EXPECT_EQ(m.SpecialGroupIndex(), 3);
    ASSERT_NE(m.ArtResTable, nullptr);
    EXPECT_EQ(m.ArtResTable->ResourceId, "Monster1021");
}

TEST_F(MonsterModels, OrdinaryMonstersTakeTheGroupFactorsAndFormationsTheRawRow) {
    // Group 101002 adds 4 % life, 1 % damage and 1 % speed.
    mapMgr.ChangeMonsterGroupIndex();
    ASSERT_EQ(mapMgr.CurMapMonsterRefreshTable()->Id, 101002);
    const Game::MapGroupFactor f = mapMgr.GetMapGroupFactor();
    for (int id : {1001, 1013, 1021, 1041}) {
        SCOPED_TRACE(id);
        const auto* row = Row(id);
        auto& ordinary = Ordinary(id, 101002);
        // The expectation repeats the float product before rounding up, because a result close to
        // a whole number could differ by one if it were formed in another way. With a factor of
        // 0.04, a life value of 10 becomes 10.4 and rounds up to 11.
        EXPECT_EQ(ordinary.Hp(),
                  static_cast<int>(std::ceil((1.f + f.HpFator) * static_cast<float>(row->LifeValue))));
        EXPECT_EQ(ordinary.Damage(),
                  static_cast<int>(std::ceil((1.f + f.DamageFator) * static_cast<float>(row->Damage))));
        // 0 to 4 per cent faster, then the group's factor.
        EXPECT_GE(ordinary.Speed(), row->Speed * (1.f + f.SpeedFator) - 1e-4f);
        // For a row speed of 2 and a group factor of 0.01 the range runs from 2.02 to 2.1008.
        EXPECT_LE(ordinary.Speed(), row->Speed * 1.04f * (1.f + f.SpeedFator) + 1e-4f);
        EXPECT_FLOAT_EQ(ordinary.Mass, row->Mass);

        // Formation members skip the random speed part as well, so their speed can be compared
        // with one value.
        auto& member = Formation(id);
        EXPECT_EQ(member.Hp(), row->LifeValue);
        EXPECT_EQ(member.Damage(), row->Damage);
        EXPECT_FLOAT_EQ(member.Speed(), row->Speed);
    }
}

TEST_F(MonsterModels, AHeldBackGroupTakesItsOwnRowsFactorsNotTheCurrentGroups) {
    // The stage is at its first group (no bonus); a model of group 101010 (+40 % life, +10 % damage)
    // arrives late, as after a freeze.
    ASSERT_EQ(mapMgr.CurMapMonsterRefreshTable()->Id, 101001);
    // The factors come straight from the late group's row, since the stage manager is still at the
    // first group. A life value of 12 with 40 % more gives 16.8, rounded up to 17.
    const auto* late = tables->GetTableById<Game::MonsterRefreshTable>(101010);
    ASSERT_NE(late, nullptr);
    const auto* row = Row(1001);
    auto& m = Ordinary(1001, 101010);
    EXPECT_EQ(m.Hp(),
              static_cast<int>(std::ceil((1.f + late->HPPercent) * static_cast<float>(row->LifeValue))));
    EXPECT_EQ(m.Damage(),
              static_cast<int>(std::ceil((1.f + late->DamagePercent) * static_cast<float>(row->Damage))));
    // A lower bound is enough to tell the groups apart, as the random part can only add speed.
    EXPECT_GE(m.Speed(), row->Speed * (1.f + late->SpeedPercent) - 1e-4f);
}

TEST_F(MonsterModels, ANonMonsterRowLeavesTheModelEmpty) {
    Game::MonsterModelInitProp prop(tables->GetTableById<Game::RoleTableTable>(2001));
    auto& m = Make(prop);
    EXPECT_EQ(m.Table(), nullptr);
    EXPECT_EQ(m.Hp(), 0);
    EXPECT_EQ(m.DropId(), -1);
    EXPECT_FALSE(m.IsDrop());
}

// expectedCounts must be one longer than ids, because the test takes its last slot as the count of
// no drop.
struct DropCase {
    const char* name;
    std::vector<int> ids;
    std::vector<float> weights;
    int drawFrom, drawTo;             // every draw of the range, inclusive
    std::vector<int> expectedCounts;  // per id, then the count of no drop
};

TEST_F(MonsterModels, DropRollsCountEveryPossibleDraw) {
    // At weight 0.3 the draws 0 to 30 drop, which makes 31, and the other 70 do not. With weights
    // 0.5 and 0.3 the running sums are 50 and 80, so draws 51 to 80 take the second id and 81 to
    // 100 none.
    const std::vector<DropCase> cases = {
        // One candidate: 0.00 .. 1.00, a drop when the draw is at most the weight.
        {"one at 0.3", {60001}, {0.3f}, 0, 100, {31, 70}},
        {"one at 1", {60015}, {1.f}, 0, 100, {101, 0}},
        {"one at 0", {60015}, {0.f}, 0, 100, {1, 100}},
        // Several: whole percents 1 .. 100, the first running sum that reaches the draw.
        {"two at 0.5 and 0.3", {60001, 60002}, {0.5f, 0.3f}, 1, 100, {50, 30, 20}},
        {"shipped group weights",
         {60001, 60002, 60004, 60007},
         {0.78f, 0.06f, 0.06f, 0.01f},
         1,
         100,
         {78, 6, 6, 1, 9}},
        // A broken row: more weights than ids; the extra weight can never pick an id that is not there.
        {"weights past the ids", {60001, 60002}, {0.1f, 0.1f, 0.8f}, 1, 100, {10, 10, 80}},
        {"ids past the weights", {60001, 60002, 60003}, {0.5f, 0.5f}, 1, 100, {50, 50, 0, 0}},
        {"no candidates", {}, {}, 0, 100, {101}},
    };
    // One model serves all cases, so ChangeDrop must replace the previous result, also when the
    // new draw gives no drop.
    auto& m = Ordinary(1001);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts(c.expectedCounts.size(), 0);
        for (int draw = c.drawFrom; draw <= c.drawTo; ++draw) {
            m.ChangeDrop(c.ids, c.weights, draw);
            size_t slot = counts.size() - 1;
            for (size_t i = 0; i < c.ids.size(); ++i)
                if (m.DropId() == c.ids[i])
                    slot = i;
            // An id that is not on the list would also land in this slot, so the slot counts as no
            // drop only if the id is exactly -1.
            if (slot == counts.size() - 1) {
                EXPECT_EQ(m.DropId(), -1);
            }
            EXPECT_EQ(m.IsDrop(), slot != counts.size() - 1);
            ++counts[slot];
        }
        EXPECT_EQ(counts, c.expectedCounts);
    }
}

TEST_F(MonsterModels, OnlyABossDeathWinsAndOnlyOnce) {
    int wins = 0;
    // A lost game adds 100, so it cannot be mistaken for a win in the count.
    auto handle =
        Game::EventManager::GameOverEvent.Subscribe([&](bool success) { wins += success ? 1 : 100; });
    struct Case {
        int id;
        int expectedWins;
    };
    for (Case c : {Case{1001, 0}, Case{1021, 0}, Case{1099, 0}, Case{1041, 1}}) {
        SCOPED_TRACE(c.id);
        wins = 0;
        auto& m = Ordinary(c.id);
        int deaths = 0;
        auto dead = m.OnModelDieEvent.Subscribe([&] { ++deaths; });
        m.SetHp(m.Hp() - 1);
        EXPECT_EQ(wins, 0);
        // The first call kills; the repeated zero and the negative value must raise neither the
        // death event nor the game over event again.
        m.SetHp(0);
        m.SetHp(0);
        m.SetHp(-5);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(wins, c.expectedWins);
    }
}

TEST_F(MonsterModels, ABossRemovedByItsOwnDeathStillWins) {
    // In a battle the death event makes the entity remove its model at once, before the death returns.
    int wins = 0;
    auto handle = Game::EventManager::GameOverEvent.Subscribe([&](bool success) { wins += success ? 1 : 0; });
    auto& boss = Ordinary(1041);
    // The handler runs inside SetHp, so the boss is already disposed when SetHp goes on. The
    // object itself lives until the fixture ends, but a win reported after the event must not
    // depend on state that Dispose clears.
    auto removed = boss.OnModelDieEvent.Subscribe([&] { boss.Dispose(); });
    boss.SetHp(0);
    EXPECT_EQ(wins, 1);
}

}  // namespace
