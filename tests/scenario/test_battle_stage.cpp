/*
 * Plays battles of the real game on a headless engine and checks how monster groups arrive, how
 * the battle clock and pauses behave, and how a battle is won, lost or left. Tests usually begin
 * with Enter, then run frames, broadcast game events or call the stage directly, and read the
 * result from the stage, the map manager and the entity registry. Handlers subscribed in the
 * fixture record created groups and battle endings along the way. Expected counts and times rest
 * on the shipped rows of stages 101 and 109, and on 60 frames to a second.
 */
#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "GameFixture.h"
#include "app/AppBattle.h"
#include "battle/drop/DropEffects.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterModelInitProp.h"
#include "battle/monster/MonsterView.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/StageRows.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/framework/UIManager.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"

namespace {

using Game::GlobalEnum;
using SpawnDir = Game::GlobalEnum::SpawnDir;

// The real game brought to a running battle of a stage with the first hero.
class BattleFixture : public GameFixture {
  protected:
    // Subscribes after the base has booted the game but before any battle starts, so the very
    // first group is recorded too.
    void SetUp() override {
        GameFixture::SetUp();
        groups_ = Game::EventManagerOf<Game::MonsterModel>::ModelGroupCreateEvent.Subscribe(
            [this](const std::vector<Game::MonsterModel*>& models) {
                // One entry per created group, taken from its first model, which stands for the
                // row of the whole group.
                if (!models.empty() && models.front())
                    groupRows.push_back(models.front()->MonsterRefreshId());
                // A null model is still recorded, as None, so the size of createdDirs equals the
                // number of models announced.
                for (auto* m : models)
                    createdDirs.push_back(m ? m->SpawnDir() : SpawnDir::None);
            });
        overs_ = Game::EventManager::GameOverEvent.Subscribe([this](bool s) { overs.push_back(s); });
    }
    // The handlers write into this fixture's vectors, so they are released before the base is torn
    // down.
    void TearDown() override {
        groups_.Release();
        overs_.Release();
        GameFixture::TearDown();
    }

    Injection::Context& Ctx() { return World()->Context(); }
    Game::SceneMapMgr* MapMgr() { return Ctx().TryGet<Game::SceneMapMgr>(); }
    Game::EntityMgr* Entities() { return Ctx().TryGet<Game::EntityMgr>(); }

    // The first hero, unarmed (a passive in place of its whip): these tests count what the waves bring,
    // and a weapon would take some of it away.
    void Enter(int stage = 101) { EnterBattle(stage, 0, {{kUnarmed, 1}}); }
    static constexpr int kUnarmed = 40001;
    // A snapshot of the registry at this moment, in the registry's order. Tests ask again after
    // running frames, because monsters may have come or gone since.
    std::vector<Game::MonsterEntity*> Monsters() {
        const auto& list = Entities()->GetAllTypeEntity<Game::MonsterEntity>();
        return {list.begin(), list.end()};
    }
    // Members of formations are left out: they are placed by their shape, and would blur the order
    // in which ordinary monsters enter.
    std::vector<SpawnDir> PlacedDirs() {
        std::vector<SpawnDir> dirs;
        for (auto* m : Monsters())
            if (m->GetMonsterModel() && !m->GetMonsterModel()->Special())
                dirs.push_back(m->GetMonsterModel()->SpawnDir());
        return dirs;
    }

    // Filled by the handlers from SetUp and never cleared by the fixture. A test that wants only
    // later entries clears the vector itself or compares the whole history.
    std::vector<int> groupRows;
    std::vector<SpawnDir> createdDirs;
    std::vector<bool> overs;

  private:
    Game::EventHandle groups_;
    Game::EventHandle overs_;
};

TEST_F(BattleFixture, StageOneSpawnsItsFirstGroupOverTheSlotFromTheEdgesLastCreatedFirst) {
    Enter();
    auto* mapMgr = MapMgr();
    ASSERT_EQ(mapMgr->CurMapMonsterRefreshs().size(), 10u);
    EXPECT_FLOAT_EQ(mapMgr->MonsterGroupAverageTime(), 30.f);
    // The pre-battle offer held the battle after its first moment.
    EXPECT_GE(Stage()->GameRemainTime(), 299);
    // The first group (ten of 1001) is created at once, Up, Down, Left, Right in turn.
    ASSERT_EQ(groupRows, (std::vector<int>{101001}));
    ASSERT_EQ(createdDirs.size(), 10u);
    const SpawnDir order[] = {SpawnDir::Up, SpawnDir::Down, SpawnDir::Left, SpawnDir::Right};
    // Ten models over four directions: indices 0 to 7 make two full rounds, 8 is Up again and 9 is
    // Down.
    for (size_t i = 0; i < createdDirs.size(); ++i)
        EXPECT_EQ(createdDirs[i], order[i % 4]) << "model " << i;
    // The 30 s slot shared among ten models gives one every 3 s.
    EXPECT_FLOAT_EQ(Stage()->CurGroupEveryMonsterGenerateTime(), 3.f);

    // One at once, then one every 3 s, the last created first: Up, Down ... read backwards.
    h.RunFrames(20);
    EXPECT_EQ(PlacedDirs().size(), 1u);
    Seconds(3.0);
    EXPECT_EQ(PlacedDirs().size(), 2u);
    // With the 3 s before, 9 s have passed since the first placement: monsters came at 0, 3, 6 and
    // 9 s. The 20 frames run first keep the checks clear of the exact moments.
    Seconds(6.0);
    std::vector<SpawnDir> placed = PlacedDirs();
    ASSERT_EQ(placed.size(), 4u);
    // Creation indices 9, 8, 7, 6: 9 % 4 = 1 is Down, 8 % 4 = 0 is Up, 7 % 4 = 3 is Right and 6 %
    // 4 = 2 is Left. Four of ten are placed, so six still wait.
    EXPECT_EQ(placed, (std::vector<SpawnDir>{SpawnDir::Down, SpawnDir::Up, SpawnDir::Right, SpawnDir::Left}));
    EXPECT_EQ(Stage()->WaitingMonsterCount(), 6u);
}

// Each edge position must lie between one and 1.2 times half the view away from the hero. With a
// half height of 10, Up gives 10 to 12 above the hero: out of sight, yet near enough to walk in.
TEST_F(BattleFixture, EdgeSpawnsLieInTheBandJustOutsideWhatTheCameraShows) {
    for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{2560, 1080}, std::pair{1440, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        h.SetScreenSize(w, hgt);
        // The battle is entered once, at the first size. The later sizes change under a running
        // battle, so the band must follow the current view and not one remembered from the start.
        if (!Stage())
            Enter();
        h.RunFrames(2);
        engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        engine::Rect r = cam->VisibleWorldRect();
        engine::Vec3 hero = Stage()->CurPlayerEntity()->View()->Position();
        // The camera follows the hero; the band is measured from the hero.
        float hw = r.w * 0.5f, hh = r.h * 0.5f;
        // The positions are random, so each size is sampled many times; the 1e-3 leaves room for
        // float rounding at the ends of the band.
        for (int i = 0; i < 200; ++i) {
            engine::Vec3 up = Stage()->GetRandomPos(SpawnDir::Up);
            EXPECT_GE(up.y - hero.y, hh - 1e-3f);
            EXPECT_LE(up.y - hero.y, hh * 1.2f + 1e-3f);
            EXPECT_LE(std::fabs(up.x - hero.x), hw + 1e-3f);
            engine::Vec3 down = Stage()->GetRandomPos(SpawnDir::Down);
            EXPECT_LE(down.y - hero.y, -hh + 1e-3f);
            EXPECT_GE(down.y - hero.y, -hh * 1.2f - 1e-3f);
            engine::Vec3 left = Stage()->GetRandomPos(SpawnDir::Left);
            EXPECT_LE(left.x - hero.x, -hw + 1e-3f);
            EXPECT_GE(left.x - hero.x, -hw * 1.2f - 1e-3f);
            EXPECT_LE(std::fabs(left.y - hero.y), hh + 1e-3f);
            engine::Vec3 right = Stage()->GetRandomPos(SpawnDir::Right);
            EXPECT_GE(right.x - hero.x, hw - 1e-3f);
            EXPECT_LE(right.x - hero.x, hw * 1.2f + 1e-3f);
        }
        // None is no edge: it gives the world origin, not an offset from the hero.
        engine::Vec3 none = Stage()->GetRandomPos(SpawnDir::None);
        EXPECT_EQ(none.x, 0.f);
        EXPECT_EQ(none.y, 0.f);
    }
}

TEST_F(BattleFixture, GroupsComeEveryThirtySecondsAndEndAfterTheTenth) {
    Enter();
    // The second group is due at 30 s: at 29 s it must be missing, and at 31 s it must be there.
    Seconds(29.0);
    EXPECT_EQ(groupRows, (std::vector<int>{101001}));
    Seconds(2.0);
    EXPECT_EQ(groupRows, (std::vector<int>{101001, 101002}));
    EXPECT_EQ(MapMgr()->CurMonsterGroupIndex(), 2) << "the index points at the next group";
    // Straight on to the last two rows (neither brings a formation): they come at the next two
    // ticks, and after the tenth the group task is gone.
    MapMgr()->SetCurMonsterGroupIndex(8);
    // About 31 s have passed since the start, so this wait ends near 61 s and holds the tick at 60
    // s. Index 8 is the ninth row, 101009; the next wait holds the tick at 90 s and brings 101010.
    Seconds(30.0);
    EXPECT_EQ(groupRows, (std::vector<int>{101001, 101002, 101009}));
    Seconds(30.0);
    EXPECT_EQ(groupRows, (std::vector<int>{101001, 101002, 101009, 101010}));
    EXPECT_TRUE(MapMgr()->CurMapEnd());
    // Ends near 122 s, past the 120 s at which another tick would have fallen.
    Seconds(31.0);  // one more slot: an eleventh group would have come by now
    EXPECT_EQ(groupRows.size(), 4u) << "no eleventh group";
    // The stage logs this text when a group is asked for after the last row, so its absence shows
    // that the task stopped instead of running on empty.
    EXPECT_FALSE(h.log.Contains("怪物已经出完")) << "no group tick ran past the last row";
}

TEST_F(BattleFixture, FormationsTakeTheirShapes) {
    Enter();
    auto* stage = Stage();
    auto* mapMgr = MapMgr();
    // Paused, so that every member still stands where it was put when it is looked at.
    stage->Pause(true);
    // Group 3 brings 512 (two on the diagonal), group 5 brings 513 (ten top and down), group 8
    // brings 511 (twenty on the heart).
    for (int index : {2, 4, 7}) {
        // The indices count from zero: 2, 4 and 7 are groups 3, 5 and 8.
        SCOPED_TRACE(index);
        const int special = mapMgr->CurMapMonsterRefreshs()[static_cast<size_t>(index)]->SpecialMonster;
        mapMgr->SetCurMonsterGroupIndex(index);
        // Called by hand, because the paused stage brings no groups of its own. The frames after
        // it give the views time to arrive.
        stage->GenerateMonsters();
        h.RunFrames(30);
        std::vector<engine::Vec3> at;
        // The field also holds ordinary monsters and the formations of earlier rounds, so members
        // are picked by the id of their own formation.
        for (auto* m : Monsters())
            if (m->GetMonsterModel() && m->GetMonsterModel()->Special() &&
                m->GetMonsterModel()->SpecialGroupId() == special)
                at.push_back(m->View()->Position());
        engine::Rect view = engine::Camera::Main()->VisibleWorldRect();
        engine::Vec2 cam = view.Center();
        float hw = view.w * 0.5f, hh = view.h * 0.5f;
        if (special == 512) {
            ASSERT_EQ(at.size(), 2u);
            // The centre is 2 units beyond the corner with a tolerance of 2, so a member may stand
            // 0 to 4 units left of the view and 0 to 4 above it.
            for (auto p : at) {
                EXPECT_NEAR(p.x, cam.x - hw - 2.f, 2.f + 1e-3f) << cam.x << " " << hw;
                EXPECT_NEAR(p.y, cam.y + hh + 2.f, 2.f + 1e-3f) << cam.y << " " << hh;
            }
        } else if (special == 513) {
            ASSERT_EQ(at.size(), 10u);
            std::map<int, std::vector<float>> columns;  // x in hundredths -> ys
            // Members of one column share their x only up to float noise, so x is rounded to
            // hundredths to serve as key. The map sorts by it, which makes k count the columns
            // from left to right.
            for (auto p : at)
                columns[static_cast<int>(std::lround(p.x * 100.f))].push_back(p.y);
            ASSERT_EQ(columns.size(), 5u);
            int k = 0;
            for (auto& [x, ys] : columns) {
                std::sort(ys.begin(), ys.end());
                ASSERT_EQ(ys.size(), 2u);
                // Columns alternate between top and bottom. With the camera at y = 0 and a half
                // height of 10, even columns hold 10 and 11, odd ones -12 and -11.
                float base = k % 2 == 0 ? cam.y + hh : cam.y - hh - 2.f;
                EXPECT_NEAR(ys[0], base, 1e-3f) << "column " << k;
                EXPECT_NEAR(ys[1], base + 1.f, 1e-3f) << "column " << k;
                ++k;
            }
        } else {
            ASSERT_EQ(special, 511);
            ASSERT_EQ(at.size(), 20u);
            // The heart is centred on the hero, while the two other shapes are measured from the
            // camera.
            engine::Vec3 hero = stage->CurPlayerEntity()->View()->Position();
            // Offsets from the hero of t = 2*pi*i/20 (18 degree steps) on the heart:
            // x = sin^3(t) * 11.09, y = (17.61 cos t - 3.1 cos 2t - 3.28 cos 3t - cos 4t) * 0.5.
            // The quarter points are exact by hand: i = 0 gives (0, 10.23 / 2), i = 5 gives
            // (11.09, 2.1 / 2), i = 10 gives (0, -18.43 / 2); the others were worked out on a
            // calculator to four places. The left half mirrors the right.
            const float offsets[20][2] = {
                {0.0000f, 5.1150f},   {0.3272f, 6.0016f},   {2.2521f, 7.5557f},   {5.8722f, 7.6187f},
                {9.5400f, 5.1472f},   {11.0900f, 1.0500f},  {9.5400f, -2.9482f},  {5.8722f, -5.8517f},
                {2.2521f, -7.7047f},  {0.3272f, -8.8186f},  {0.0000f, -9.2150f},  {-0.3272f, -8.8186f},
                {-2.2521f, -7.7047f}, {-5.8722f, -5.8517f}, {-9.5400f, -2.9482f}, {-11.0900f, 1.0500f},
                {-9.5400f, 5.1472f},  {-5.8722f, 7.6187f},  {-2.2521f, 7.5557f},  {-0.3272f, 6.0016f}};
            // Compared index by index, so the members must also be listed in the order of the
            // steps around the heart, not merely stand on it.
            for (size_t i = 0; i < at.size(); ++i) {
                EXPECT_NEAR(at[i].x, hero.x + offsets[i][0], 1e-3f) << i;
                EXPECT_NEAR(at[i].y, hero.y + offsets[i][1], 1e-3f) << i;
            }
        }
    }
}

TEST_F(BattleFixture, AFreezeQueuesGroupsThatThenComeInOrderWithTheirOwnRows) {
    Enter();
    // False holds new groups back, true lets them come again. The slots go on running meanwhile,
    // and each one that falls due is queued.
    Game::EventManager::GameRefreshMonstersEvent.BroadCastEvent(false);
    // Long enough for the slots at 30 s and 60 s, hence two queued groups. The first group was
    // created before the freeze.
    Seconds(61.0);
    EXPECT_EQ(Stage()->PostponedGroupCount(), 2u);
    EXPECT_EQ(groupRows, (std::vector<int>{101001}));
    // The queue is emptied inside this call: the checks below run no frame in between.
    Game::EventManager::GameRefreshMonstersEvent.BroadCastEvent(true);
    EXPECT_TRUE(h.log.Contains("可以刷怪： waitCount：2"));
    EXPECT_EQ(Stage()->PostponedGroupCount(), 0u);
    // Each held group keeps its own row although the current index has moved on; group 3 also
    // brings its own formation.
    ASSERT_GE(groupRows.size(), 3u);
    // Only the first three entries are compared, as the formation of group 3 may add entries of
    // its own behind them.
    EXPECT_EQ(std::vector<int>(groupRows.begin(), groupRows.begin() + 3),
              (std::vector<int>{101001, 101002, 101003}));
    // Counted from zero, so 3 is the fourth row: releasing the queue neither skipped a row nor
    // took one twice.
    EXPECT_EQ(MapMgr()->CurMonsterGroupIndex(), 3);
}

TEST_F(BattleFixture, GroupsDueDuringAFreezeDropComeTheMomentItEnds) {
    Enter();
    auto* timer = Ctx().TryGet<Game::Core::Timer>();
    ASSERT_NE(timer, nullptr);
    // Built by the test on the battle's own entities and timer, so that the freeze can be started
    // directly without a drop to pick up.
    Game::DropEffects effects(*Entities(), *timer);
    effects.HandleDropFreeze(40, "Drop60011");
    Seconds(39.0);  // the second group fell due at 30 s
    EXPECT_TRUE(effects.Freezed());
    EXPECT_EQ(groupRows, (std::vector<int>{101001}));
    EXPECT_EQ(Stage()->PostponedGroupCount(), 1u);
    // 39 + 1.1 = 40.1 s, just past the 40 s of the freeze. The held group must come with its end
    // and not wait for the next slot at 60 s.
    Seconds(1.1);
    EXPECT_FALSE(effects.Freezed());
    EXPECT_EQ(Stage()->PostponedGroupCount(), 0u);
    EXPECT_EQ(groupRows, (std::vector<int>{101001, 101002}));
    // Done by hand while the entities and the timer it works on still exist.
    effects.Dispose();
}

TEST_F(BattleFixture, GroupsHeldFromTheStartStillSpawnTheirMonsters) {
    // The first group is generated only after later ones exist; the spawn task must start anyway.
    h.RunFrames(10);
    // The steps of EnterBattle are written out here because the freeze has to fall between
    // starting the battle and the hero's arrival, which EnterBattle leaves no room for.
    PressStart();
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    for (int i = 0; i < 600 && !Stage(); ++i)
        h.RunFrames(1);
    ASSERT_NE(Stage(), nullptr);
    ASSERT_EQ(Game::App::StartBattle(*World(), 101, 0), "");
    // Frozen before the hero arrives, so the first group is held too.
    Game::EventManager::GameRefreshMonstersEvent.BroadCastEvent(false);
    for (int i = 0; i < 600 && !Stage()->CurPlayerEntity(); ++i)
        h.RunFrames(1);
    ASSERT_NE(Stage()->CurPlayerEntity(), nullptr);
    Stage()->CurPlayerModel()->HurtState(false);
    TurnDownPreBattleOffer();
    // Past the slot at 30 s, so at least one later group has fallen due while the first is still
    // held.
    Seconds(32.0);
    EXPECT_EQ(Monsters().size(), 0u);
    Game::EventManager::GameRefreshMonstersEvent.BroadCastEvent(true);
    // Models alone are not enough: a monster must be placed on the field, which shows that the
    // spawn task runs.
    Seconds(2.0);
    EXPECT_GT(Monsters().size(), 0u);
}

TEST_F(BattleFixture, TheCapHoldsTheGroupBackUntilAtMostTheCapRemain) {
    Enter();
    auto* stage = Stage();
    auto* models = Ctx().Get<Game::ModelMgr>();
    auto* tables = Ctx().Get<Game::TableManager>();
    // Fill the field to one past the cap straight through the registries, in three kinds so that no
    // view pool reaches its own limit.
    int n = 0;
    // The comparison lets one more in when the count equals the cap, so the loop ends only once
    // the cap has been passed.
    while (Monsters().size() <= static_cast<size_t>(Game::GameConfig::GameMaxMonster)) {
        // The remainder binds before the sum: the ids run 1001, 1002, 1003 and then 1001 again.
        const auto* row = tables->GetTableById<Game::MonsterTableTable>(1001 + n++ % 3);
        ASSERT_NE(row, nullptr);
        size_t before = Monsters().size();
        Game::MonsterModelInitProp prop(row, SpawnDir::Up, 101001);
        auto* m = models->CreateModel<Game::MonsterModel>(&prop);
        // The model gets its dependencies before Init, and the entity is then tied to it by its
        // guid. The stage has no part in this, so the group index does not move.
        World()->GetInjector()->Inject(m);
        m->Init();
        Entities()->CreateEntity<Game::MonsterEntity, Game::MonsterView>(
            m->Guid(), GlobalEnum::PoolType::MosnterEntity, m->ArtResTable->ResourceId);
        h.RunFrames(1);
        // Besides checking the view, this ends the loop: if no monster arrived, the count would
        // never pass the cap.
        ASSERT_GT(Monsters().size(), before) << "a monster view did not arrive";
    }
    int index = MapMgr()->CurMonsterGroupIndex();
    stage->GenerateMonsters();
    EXPECT_TRUE(h.log.Contains("场景中怪物数量已达上限，暂不产生新怪！"));
    // An unmoved index means that the group is put off and not lost: the next call tries the same
    // row again.
    EXPECT_EQ(MapMgr()->CurMonsterGroupIndex(), index);
    ASSERT_FALSE(Monsters().empty());
    // One fewer brings the field down to the cap itself, which no longer blocks: the same call now
    // takes the row and moves the index on.
    Entities()->RemoveEntity(Monsters().front()->Guid(), true);
    h.RunFrames(1);
    stage->GenerateMonsters();
    EXPECT_EQ(MapMgr()->CurMonsterGroupIndex(), index + 1);
}

TEST_F(BattleFixture, TheCountdownStopsAtZeroWithoutEndingTheBattle) {
    Enter();
    std::vector<int> shown;
    auto sub = Game::EventManager::GameStageTimeChangedEvent.Subscribe([&](int s) { shown.push_back(s); });
    Stage()->SetGameRemainTime(2);
    Seconds(5.0);
    // Five seconds pass but only three values are sent: zero is announced once, and the count
    // never goes below it.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Stage()->GameRemainTime(), 0);
    EXPECT_FALSE(Stage()->GameOver());
    EXPECT_FALSE(Stage()->IsPause());
    EXPECT_TRUE(overs.empty());
}

TEST_F(BattleFixture, ABossKillWinsTwoSecondsLaterAndNothingElseEndsItAgain) {
    Enter();
    auto* stage = Stage();
    // True stands for a victory, false for the hero's death. The battle counts as over at once,
    // while the pause comes only after the delay.
    Game::EventManager::GameOverEvent.BroadCastEvent(true);
    EXPECT_TRUE(stage->GameOver());
    EXPECT_FALSE(stage->IsPause());
    // A hero death and a second boss inside the delay change nothing.
    Game::EventManager::GameOverEvent.BroadCastEvent(false);
    Game::EventManager::GameOverEvent.BroadCastEvent(true);
    EXPECT_FALSE(stage->IsPause());
    // 1.8 s is still inside the two seconds, and 1.8 + 0.4 = 2.2 s is past them. The later
    // broadcasts must neither shorten nor restart the delay.
    Seconds(1.8);
    EXPECT_FALSE(stage->IsPause());
    Seconds(0.4);
    EXPECT_TRUE(stage->IsPause());
    // Victory was broadcast twice but is logged once, so the stage was completed only once.
    EXPECT_EQ(h.log.Count("level_complete 完成关卡 id:101"), 1);
    // No revive after a victory.
    Game::EventManager::GameRelifeEvent.BroadCastEvent();
    EXPECT_TRUE(stage->GameOver());
}

TEST_F(BattleFixture, TheHerosDeathLosesAtOnceAndARevivePaysHalfTheBaseLifeRoundedUp) {
    Enter();
    auto* stage = Stage();
    auto* hero = stage->CurPlayerModel();
    ASSERT_NE(hero, nullptr);
    hero->SetHp(0);
    // No frame has run since the life went to zero: the event, the pause and the stopped timer all
    // follow within SetHp, unlike the delayed victory.
    EXPECT_EQ(overs, (std::vector<bool>{false}));
    EXPECT_TRUE(stage->GameOver());
    EXPECT_TRUE(stage->IsPause());
    EXPECT_TRUE(Ctx().Get<Game::Core::Timer>()->Paused());
    hero->SetHp(0);
    EXPECT_EQ(overs, (std::vector<bool>{false})) << "a second zero is no second death";

    Game::EventManager::GameRelifeEvent.BroadCastEvent();
    const int life = hero->Table()->LifeValue;
    // Half of the life in the hero's table row, rounded up: a row value of 125 would give 62.5 and
    // so 63.
    EXPECT_EQ(hero->Hp(), static_cast<int>(std::ceil(life * 0.5)));
    EXPECT_FALSE(stage->GameOver());
    EXPECT_FALSE(stage->IsPause());
    EXPECT_FALSE(Ctx().Get<Game::Core::Timer>()->Paused());
}

TEST_F(BattleFixture, ADeadGodClearsTheFieldAndTheWaitingModelsAndComesAlone) {
    Enter(109);
    // Time enough for some monsters to stand on the field while others still wait, so that there
    // is something of both kinds to clear away.
    Seconds(4.0);
    ASSERT_GT(Stage()->WaitingMonsterCount(), 0u);
    auto* mapMgr = MapMgr();
    int deadGodIndex = -1;
    const auto& rows = mapMgr->CurMapMonsterRefreshs();
    // The row is searched for by monster id rather than fixed by number. The check below then asks
    // for exactly one row after it, the boss's.
    for (size_t i = 0; i < rows.size(); ++i)
        if (std::count(rows[i]->MonsterId.begin(), rows[i]->MonsterId.end(), 1099))
            deadGodIndex = static_cast<int>(i);
    ASSERT_GE(deadGodIndex, 0);
    // Emptied so that the count below covers only what the DeadGod's group creates.
    createdDirs.clear();
    std::vector<int> preloadSignals;
    auto signals = Game::EventManager::GameRefreshMonstersGroupIndexEvent.Subscribe(
        [&](int g) { preloadSignals.push_back(g); });
    auto* pools = Ctx().Get<Game::PoolMgr>();
    // The boss comes in the group right after the DeadGod's.
    ASSERT_EQ(rows.size(), static_cast<size_t>(deadGodIndex) + 2);
    ASSERT_EQ(std::count(rows.back()->MonsterId.begin(), rows.back()->MonsterId.end(), 1049), 1);
    ASSERT_FALSE(pools->HasTemplate("Monster1049")) << "the boss is not preloaded yet";
    mapMgr->SetCurMonsterGroupIndex(deadGodIndex);
    Stage()->GenerateMonsters();
    EXPECT_EQ(createdDirs.size(), 1u);
    EXPECT_EQ(Stage()->WaitingMonsterCount(), 0u) << "the DeadGod was placed at once";
    // Its group takes the formation step like any other, and so tells the play state to preload.
    EXPECT_EQ(preloadSignals, (std::vector<int>{deadGodIndex}));
    // Gives the cleared monsters time to leave, the new view to arrive and the preload of the next
    // group to finish.
    Seconds(0.5);
    auto monsters = Monsters();
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_EQ(monsters.front()->GetMonsterModel()->Table()->Id, 1099);
    EXPECT_TRUE(pools->HasTemplate("Monster1049")) << "the boss's view was preloaded";
}

TEST_F(BattleFixture, PauseReachesEveryMonsterAndTheTimer) {
    Enter();
    Seconds(4.0);
    ASSERT_FALSE(Monsters().empty());
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    EXPECT_TRUE(Stage()->IsPause());
    // The flag is read on each monster right after the broadcast, so the pause must reach them
    // without waiting for a frame.
    for (auto* m : Monsters())
        EXPECT_TRUE(m->Paused());
    size_t count = Monsters().size();
    // At one monster every 3 s, ten unpaused seconds would have brought at least three more.
    Seconds(10.0);
    EXPECT_EQ(Monsters().size(), count) << "nothing spawns while paused";
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(false);
    for (auto* m : Monsters())
        EXPECT_FALSE(m->Paused());
}

TEST_F(BattleFixture, TheBattleClockLeavesPausesOutAndTimesTheFirstBoss) {
    Enter();
    auto* stage = Stage();
    // The battle has already run for a while when Enter returns, so the checks use differences
    // from this value.
    const double entered = stage->BattleTime();
    Seconds(4.0);
    EXPECT_NEAR(stage->BattleTime() - entered, 4.0, 0.05);
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    Seconds(10.0);
    EXPECT_NEAR(stage->BattleTime() - entered, 4.0, 0.05) << "a pause stops the clock";
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(false);
    Seconds(2.0);
    EXPECT_NEAR(stage->BattleTime() - entered, 6.0, 0.05);
    // A negative time means that no boss has been placed so far; the waiting loop below relies on
    // it too.
    EXPECT_LT(stage->FirstBossTime(), 0.0) << "no boss yet";

    // Stage 101 ends on its boss's group: call it now and wait for the boss to be placed.
    auto* mapMgr = MapMgr();
    mapMgr->SetCurMonsterGroupIndex(static_cast<int>(mapMgr->CurMapMonsterRefreshs().size()) - 1);
    const double called = stage->BattleTime();
    stage->GenerateMonsters();
    // The boss takes its turn among the waiting models, so its moment is not fixed. The limit of
    // 60 * 60 frames is one minute.
    for (int i = 0; i < 60 * 60 && stage->FirstBossTime() < 0.0; ++i)
        h.RunFrames(1);
    ASSERT_GE(stage->FirstBossTime(), called) << "the boss never came";
    bool bossOnField = false;
    for (auto* m : Monsters())
        bossOnField |= m->GetMonsterModel() && m->GetMonsterModel()->Type() == GlobalEnum::MonsterType::Boss;
    EXPECT_TRUE(bossOnField);
    // The loop stops at the first frame that shows a boss time, so it may differ from now by two
    // frames at most.
    EXPECT_NEAR(stage->FirstBossTime(), stage->BattleTime(), 1.0 / 30.0);
}

TEST_F(BattleFixture, PausingInsideAContactNeitherHitsAgainOnResumeNorChangesTheBody) {
    Enter();
    auto* hero = Stage()->CurPlayerModel();
    // EnterBattle makes the hero immune; this test needs the hits to count.
    hero->HurtState(true);
    // Wait for the first monster to reach the hero and land its first hit.
    int hp = hero->Hp();
    int waited = 0;
    // The first monster is put onto the hero again every frame, so the test does not depend on its
    // walk. The wait ends after 40 s at the latest.
    while (hero->Hp() == hp && waited < 60 * 40) {
        if (!Monsters().empty())
            Monsters().front()->View()->SetPosition(Stage()->CurPlayerEntity()->View()->Position());
        h.RunFrames(1);
        ++waited;
    }
    ASSERT_LT(hero->Hp(), hp) << "no monster ever hit the hero";
    ASSERT_FALSE(Monsters().empty());
    auto* monster = Monsters().front();
    auto* body = monster->View()->GetObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // Read before the pause and compared both during it and after it: pausing must leave the
    // physics body as it was.
    auto type = body->BodyType();
    const float cd = monster->GetMonsterModel()->Table()->CD;
    // Taken right after a hit, when the monster's next one is still a cooldown away. Any loss in
    // the few frames after the resume would therefore come from the resume itself.
    hp = hero->Hp();
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    h.RunFrames(30);
    EXPECT_EQ(body->BodyType(), type);
    Game::EventManager::GamePauseStateEvent.BroadCastEvent(false);
    EXPECT_EQ(body->BodyType(), type);
    h.RunFrames(6);
    EXPECT_EQ(hero->Hp(), hp) << "a resume is no new touch";
    // The hits go on at the monster's pace.
    Seconds(cd + 0.5);
    EXPECT_LT(hero->Hp(), hp);
}

TEST_F(BattleFixture, TheHudOpensWithTheHeroAndItsPauseKeysAndFocusPauseTheBattle) {
    Enter();
    h.RunFrames(20);
    auto* ui = Ctx().TryGet<Game::UIManager>();
    auto* hud = ui ? ui->GetPanel<Game::GamePlayingPanel>() : nullptr;
    ASSERT_NE(hud, nullptr) << "no HUD in the battle";
    ASSERT_TRUE(ui->IsOpen(hud));
    ASSERT_NE(hud->View(), nullptr);
    // The text is compared with the stage's own remaining time through the same formatter, so the
    // test needs no fixed clock value.
    const int start = Stage()->GameRemainTime();
    EXPECT_EQ(hud->View()->GameTimeText()->text, Game::Tools::GetTimeSecond(start));
    Seconds(2.0);
    EXPECT_LT(Stage()->GameRemainTime(), start);
    EXPECT_EQ(hud->View()->GameTimeText()->text, Game::Tools::GetTimeSecond(Stage()->GameRemainTime()));

    // The key opens the pause screen and, once it is up, continues.
    h.PressKey(SDL_SCANCODE_ESCAPE);
    h.RunFrames(1);
    h.ReleaseKey(SDL_SCANCODE_ESCAPE);
    // Leaves the pause screen time to finish opening, because the second press continues the
    // battle only once it is up.
    Seconds(0.6);
    EXPECT_TRUE(Stage()->IsPause());
    EXPECT_TRUE(ui->IsOpen(ui->GetPanel<Game::GamePausePanel>()));
    h.PressKey(SDL_SCANCODE_ESCAPE);
    h.RunFrames(1);
    h.ReleaseKey(SDL_SCANCODE_ESCAPE);
    Seconds(0.6);
    EXPECT_FALSE(Stage()->IsPause());
    EXPECT_FALSE(ui->IsOpen(ui->GetPanel<Game::GamePausePanel>()));

    h.SetFocus(false);
    h.RunFrames(1);
    h.SetFocus(true);
    // The focus is back for a whole second and the battle must still be paused: losing focus
    // pauses, but regaining it is no wish to go on.
    Seconds(1.0);
    EXPECT_TRUE(Stage()->IsPause()) << "the battle resumed by itself";
}

TEST_F(BattleFixture, LeavingFromThePauseScreenPaysNothingShowsNoResultAndRestartsAtHome) {
    Enter();
    auto* ui = Ctx().TryGet<Game::UIManager>();
    const int coinsBefore = Ctx().Get<Game::UserModel>()->ReleaseCoin();
    // The last argument adds picked-up coins: 120 that would show in the balance if leaving paid
    // out.
    Stage()->CurPlayerModel()->Change(0, 0, 0.f, 0, 0, 0, 0, 120);
    int resultScreens = 0;
    // Listens through the whole way home, so a result screen that opened only for a moment would
    // be counted too.
    Game::EventHandle opens = Game::EventManager::PanelWillChangeEvent.Subscribe(
        [&resultScreens](Game::UIBasePanel* p, bool opening) {
            if (opening && dynamic_cast<Game::GameOverPanel*>(p))
                ++resultScreens;
        });
    ui->GetPanel<Game::GamePlayingPanel>()->View()->PauseBtn()->Press();
    Seconds(0.6);
    auto* pause = ui->GetPanel<Game::GamePausePanel>();
    ASSERT_TRUE(pause && ui->IsOpen(pause));
    // Kept because World() looks the world up anew and would give the next one after the restart.
    Game::GameWorld* battleWorld = World();
    // The play state is still the last entry; without clearing, RunUntilState would return at once
    // and the restart would go unseen.
    states.clear();
    pause->View()->ExitBtn()->Press();
    EXPECT_TRUE(battleWorld->Disposed());
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    opens.Release();
    EXPECT_EQ(states.front(), "GameUnloadState");
    EXPECT_EQ(resultScreens, 0);
    // Read from the new world's user model, so it is the balance that the restarted game knows.
    EXPECT_EQ(World()->Context().Get<Game::UserModel>()->ReleaseCoin(), coinsBefore);
}

TEST_F(BattleFixture, AWonBattleShowsItsResultPaysOnBackHomeAndTheNextStartKnowsTheNextStage) {
    Enter();
    auto* ui = Ctx().TryGet<Game::UIManager>();
    const int coinsBefore = Ctx().Get<Game::UserModel>()->ReleaseCoin();
    Game::EventManager::GameOverEvent.BroadCastEvent(true);
    // Covers the two seconds between victory and pause, and the time the result screen needs to
    // open.
    Seconds(2.6);
    auto* over = ui->GetPanel<Game::GameOverPanel>();
    ASSERT_TRUE(over && ui->IsOpen(over));
    EXPECT_TRUE(over->View()->Success()->ActiveInHierarchy());
    // The next stage is unlocked as soon as the victory is shown, before any button is pressed.
    EXPECT_EQ(Ctx().Get<Game::UserModel>()->MapId(), 102);
    ASSERT_FALSE(over->MapRewardInfos().empty());
    // Read before leaving, as the panel belongs to the world that the restart replaces.
    const int coinReward = over->MapRewardInfos().front().Num;
    states.clear();
    over->View()->SuccessBackToMainBtn()->Press();
    // The second press must do nothing: one unload and one reward are expected below.
    over->View()->SuccessBackToMainBtn()->Press();
    ASSERT_GE(RunUntilState("GamePlayState"), 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), "GameUnloadState"), 1);
    // Fetched again, because the restart made a new world. Stage 102 and the added coins must both
    // have come through the saved profile.
    Game::UserModel* user = World()->Context().Get<Game::UserModel>();
    EXPECT_EQ(user->MapId(), 102);
    EXPECT_EQ(user->ReleaseCoin(), coinsBefore + coinReward);
}

}  // namespace
