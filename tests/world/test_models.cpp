/*
 * Checks the rules a model applies to its hp, hurt and other values, and how the manager makes,
 * announces and removes models. SetHp, Change and Die end in one rule: hp stops at zero, and a
 * death is announced once until the model is revived. A loss of hp through Change counts only
 * while no hurt block is held and the model's own flag is on. The model tests build an actor
 * directly on a table row, while the manager tests run under a headless engine and listen to the
 * create events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/events/EventManager.h"
#include "engine/testing/Headless.h"
#include "tables/BaseTable.h"
#include "world/GameModel.h"
#include "world/ModelMgr.h"

namespace {

class Actor : public Game::GameModel {
  public:
    using GameModel::GameModel;
    void Refresh() override { ++refreshed; }
    int refreshed = 0;
};

struct Counts {
    int change = 0;
    int die = 0;
};

// The callbacks keep a reference to c, so it must still exist whenever the model raises one of
// these events.
void Watch(Actor& a, Counts& c) {
    a.OnModelChangeEvent.Add([&c] { ++c.change; });
    a.OnModelDieEvent.Add([&c] { ++c.die; });
}

TEST(ModelGuids, AreIntsCountingUpFromTenThousand) {
    // decltype does not evaluate the call, so this check uses up no guid.
    static_assert(std::is_same_v<decltype(Game::ModelMgr::GetGuid()), int>);
    // A lower bound and not an exact value: the counter is shared by the whole process, and other
    // tests may have taken guids already.
    EXPECT_GE(Game::ModelMgr::PeekGuid(), 10000);
    int a = Game::ModelMgr::GetGuid();
    int b = Game::ModelMgr::GetGuid();
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(Game::ModelMgr::PeekGuid(), b + 1);
}

TEST(GameModelHp, DiesOnceWhateverTheNextBlows) {
    struct Case {
        const char* name;
        std::vector<int> hps;
        int hpAfter;
        int deaths;
        int changes;
    };
    // The blow that kills raises the die event and not the change event. In {10, 0, 4, 0} the 10
    // and the 4 are changes and each 0 is a death, which gives 2 and 2. In {0, 0} hp never moves,
    // so there is no change, yet the first 0 still counts as a death.
    const Case cases[] = {
        {"negative stores zero", {10, -5}, 0, 1, 1},
        {"zero twice", {10, 0, 0}, 0, 1, 1},
        {"negative after death", {10, 0, -3, -30}, 0, 1, 1},
        {"revived, then dead again", {10, 0, 4, 0}, 0, 2, 2},
        {"never alive still dies once", {0, 0}, 0, 1, 0},
    };
    Game::BaseTable row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor a(1, &row);
        Counts n;
        Watch(a, n);
        for (int hp : c.hps)
            a.SetHp(hp);
        EXPECT_EQ(a.Hp(), c.hpAfter);
        EXPECT_EQ(n.die, c.deaths);
        EXPECT_EQ(n.change, c.changes);
        EXPECT_TRUE(a.IsDie());
    }
}

TEST(GameModelHp, DieAndChangeGoThroughTheSameRule) {
    Game::BaseTable row;
    Actor a(1, &row);
    Counts n;
    Watch(a, n);
    a.SetHp(20);
    // Stops losses only: the -5 is dropped and hp stays at 20, while the +5 goes through and gives
    // 25.
    a.SetReceiveHurt(false);
    a.Change(-5, 0.f, 0, 0, 0);
    EXPECT_EQ(a.Hp(), 20);
    a.Change(5, 0.f, 0, 0, 0);
    EXPECT_EQ(a.Hp(), 25);
    a.SetReceiveHurt(true);
    // 25 - 30 would be -5 and is stored as 0. This is the one death; Die and SelfDie find the
    // model dead already, though SelfDie still leaves its mark.
    a.Change(-30, 0.f, 0, 0, 0);
    a.Die();
    a.SelfDie();
    EXPECT_EQ(a.Hp(), 0);
    EXPECT_EQ(n.die, 1);
    EXPECT_TRUE(a.IsSelfDied());
    a.Dispose();
    a.SetHp(5);  // subscribers are gone with the model
    // The two changes are the steps to 20 and to 25.
    EXPECT_EQ(n.change, 2);
}

// Each protection source is one block: hurt lands only with none held and the model's own flag on.
TEST(GameModelHurtBlocks, HurtLandsOnlyWhenNoSourceBlocksIt) {
    Game::BaseTable row;
    Actor a(1, &row);
    a.SetHp(100);
    Game::HurtBlock shield = a.BlockHurt();
    Game::HurtBlock tutorial = a.BlockHurt();
    EXPECT_EQ(a.HurtBlocks(), 2);
    // The shield ends, twice over (its cycle, then its dispose): the tutorial still protects.
    shield.Release();
    shield.Release();
    EXPECT_EQ(a.HurtBlocks(), 1);
    EXPECT_FALSE(a.ReceiveHurt());
    a.Change(-10, 0.f, 0, 0, 0);
    EXPECT_EQ(a.Hp(), 100);
    tutorial.Release();
    EXPECT_TRUE(a.ReceiveHurt());
    a.Change(-10, 0.f, 0, 0, 0);
    EXPECT_EQ(a.Hp(), 90);
}

TEST(GameModelHurtBlocks, TheModelsOwnFlagIsASourceOfItsOwn) {
    Game::BaseTable row;
    Actor a(1, &row);
    a.SetHp(100);
    a.HurtState(false);
    { Game::HurtBlock shield = a.BlockHurt(); }  // handed back as it goes
    // The model's own flag is not part of this count: with 0 blocks held, it still stops hurt by
    // itself.
    EXPECT_EQ(a.HurtBlocks(), 0);
    EXPECT_FALSE(a.ReceiveHurt());
    Game::HurtBlock shield = a.BlockHurt();
    a.HurtState(true);  // the debug path lifting its flag leaves the shield up
    EXPECT_FALSE(a.ReceiveHurt());
    shield.Release();
    a.Change(-10, 0.f, 0, 0, 0);
    EXPECT_EQ(a.Hp(), 90);
}

TEST(GameModelHurtBlocks, AMovedBlockIsGivenBackOnceAndOutlivesItsModelSafely) {
    Game::BaseTable row;
    // On the heap, so that the model can be destroyed while a block taken from it still exists.
    auto a = std::make_unique<Actor>(1, &row);
    Game::HurtBlock first = a->BlockHurt();
    Game::HurtBlock moved = std::move(first);
    first.Release();  // moved from: holds nothing
    EXPECT_EQ(a->HurtBlocks(), 1);
    // Brings the count to 2, so the 1 after the assignment shows that one block really went back.
    Game::HurtBlock other = a->BlockHurt();
    moved = std::move(other);  // the old block goes back as the new one moves in
    EXPECT_EQ(a->HurtBlocks(), 1);
    EXPECT_TRUE(moved.Held());
    a.reset();
    moved.Release();  // the model is gone: nothing to give back to
    EXPECT_FALSE(moved.Held());
}

TEST(GameModelChange, SmallSpeedChangesAreIgnored) {
    Game::BaseTable row;
    Actor a(1, &row);
    a.SetSpeed(2.f);
    // The differences are hp, speed, damage, experience and level, in that order. A speed step of
    // 0.0005 is too small and 2 stays 2, while the 0.5 below gives 2.5; the level step of 1 leads
    // from level 1 to 2.
    a.Change(0, 0.0005f, 0, 0, 0);
    EXPECT_FLOAT_EQ(a.Speed(), 2.f);
    a.Change(0, 0.5f, 3, 7, 1);
    EXPECT_FLOAT_EQ(a.Speed(), 2.5f);
    EXPECT_EQ(a.Damage(), 3);
    EXPECT_EQ(a.TotalExp(), 7);
    EXPECT_EQ(a.Lv(), 2);
}

TEST(ModelMgrTest, CreatesRegistersAnnouncesAndRemoves) {
    engine::testing::Headless h;
    Game::ModelMgr mgr;
    std::vector<std::string> order;
    auto typed =
        Game::EventManagerOf<Actor>::ModelCreateEvent.Subscribe([&](Actor*) { order.push_back("typed"); });
    auto any = Game::EventManager::ModelCreateEvent.Subscribe([&](Game::Model*) { order.push_back("any"); });
    std::vector<Actor*> group;
    auto groupHandle = Game::EventManagerOf<Actor>::ModelGroupCreateEvent.Subscribe(
        [&](const std::vector<Actor*>& g) { group = g; });

    // Without a prop no model is made and nothing is announced: the order checked below holds
    // entries for two models only.
    EXPECT_EQ(mgr.CreateModel<Actor>(nullptr), nullptr);
    Game::BaseTable row;
    Game::ModelInitPropBase a(&row), b(&row);
    auto made = mgr.CreateModels<Actor>({&a, &b});
    ASSERT_EQ(made.size(), 2u);
    // Each model is announced to its own class first and then to the general listeners, before the
    // next one is announced.
    EXPECT_EQ(order, (std::vector<std::string>{"typed", "any", "typed", "any"}));
    EXPECT_EQ(group, made);
    EXPECT_EQ(made[1]->Guid(), made[0]->Guid() + 1);
    EXPECT_EQ(mgr.GetModel<Actor>(made[0]->Guid()), made[0]);

    int guid = made[0]->Guid();
    mgr.RemoveModel(guid);
    EXPECT_EQ(mgr.GetModel(guid), nullptr);
    mgr.RemoveModel(guid);  // a second time changes nothing
    EXPECT_EQ(mgr.Count(), 1u);
    h.RunFrames(1);
    mgr.Dispose();
    EXPECT_EQ(mgr.Count(), 0u);
}

TEST(ModelMgrTest, ModelsByRegisteredName) {
    engine::testing::Headless h;
    Game::ModelRegistry::Register<Actor>("Actor");
    Game::ModelMgr mgr;
    Game::BaseTable row;
    // The name decides the class that is made, the template argument only the type handed back. A
    // missing row or an unknown name gives null.
    EXPECT_NE(mgr.CreateModel<Game::GameModel>("Actor", &row), nullptr);
    EXPECT_EQ(mgr.CreateModel<Game::GameModel>("Actor", nullptr), nullptr);
    EXPECT_EQ(mgr.CreateModel<Game::GameModel>("NoSuchModel", &row), nullptr);
    EXPECT_TRUE(h.log.Contains("no model class named NoSuchModel"));
    mgr.Dispose();
}

}  // namespace
