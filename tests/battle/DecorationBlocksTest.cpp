/*
 * Covers the decoration blocks laid out around the hero: which keys surround a block, how each key
 * draws its row, and how views come and go as the centre moves. UpdateDecoration asks for the nine
 * blocks around a position, the views arrive some frames later, and blocks out of reach give
 * theirs back while their row is remembered. The later tests break an item inside a block and
 * follow its flash, its drop, the pick-up and its return. The bookkeeping tests need no world; the
 * others share one fixture and must let frames run before looking at views.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "battle/drop/DropEntity.h"
#include "battle/map/DecorationBlocks.h"
#include "battle/map/DecorationEntity.h"
#include "battle/map/DecorationItemView.h"
#include "battle/map/DecorationModel.h"
#include "battle/map/DecorationView.h"
#include "battle/map/MapComponents.h"
#include "core/PlayOptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;
using Game::GlobalEnum;

// Builds keys in the "x,y" form the blocks use, so {-1, 0} becomes "-1,0". The given order is
// kept, which matters where the order itself is tested.
std::vector<std::string> Keys(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<std::string> out;
    for (auto [x, y] : xy)
        out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
}

// The shipped block rows and templates, the real pools and managers, and the hero at the origin.
class DecorationWorld : public playertest::HeroWorld {
  protected:
    // The names of the block's items that break for a drop, in child order.
    static std::vector<std::string> Breakable(Game::DecorationView& view) {
        std::vector<std::string> names;
        for (auto* item : view.ItemViews())
            if (item->DropType())
                names.push_back(item->GetObject().Name());
        return names;
    }

    // The map components are registered and the pools made before any block is asked for. The rows
    // are set and the managers bound last, once the hero is there.
    DecorationWorld() {
        Game::RegisterMapComponents(h.GetEngine().Registry());
        pools->CreatePool(GlobalEnum::PoolType::DecorationEntity, Game::PoolInitParam{0, 0, 0, false});
        pools->CreatePool(GlobalEnum::PoolType::DropEntity, Game::PoolInitParam{0, 0, 0, false});
        hero = SpawnHero();
        blocks.SetRefreshMaps(tables->GetTables<Game::MapRefreshTable>());
        blocks.Bind(models_.get(), entities.get(), &injector);
    }
    // The blocks work through the managers they were bound to, which are inherited. This body runs
    // before the base is torn down, so the blocks are cleared while those managers still exist.
    ~DecorationWorld() override { blocks.Clear(); }

    // Four frames let the template load and the views be placed. Without them a test sees blocks
    // that have a row but no entity yet.
    void Arrive() {
        for (int i = 0; i < 4; ++i)
            h.RunFrames(1);
    }
    size_t DecorationEntities() { return entities->GetAllTypeEntity<Game::DecorationEntity>().size(); }
    // Null both for an unknown key and for a block without a view. Tests that must tell these
    // apart ask blocks.Find as well.
    Game::DecorationEntity* At(const std::string& key) {
        Game::DecorationMapHelp* help = blocks.Find(key);
        return help ? help->Entity() : nullptr;
    }
    // Adds a key once per shown entity, so a block shown twice appears twice and a comparison with
    // the nine expected keys fails. Sorted because the container's order is not part of the test.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& [key, list] : blocks.DecorationDics())
            for (const auto& help : list)
                if (help.Entity() && help.Entity()->Shown())
                    out.push_back(key);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    Game::PlayerEntity* hero = nullptr;
    Game::DecorationBlocks blocks;
};

// The centre column comes first, then the left, then the right, and within a column y runs 0, -1,
// 1. The draw test below relies on this order to know which key gets which draw.
TEST(DecorationBookkeeping, NineKeysAroundTheBlockInTheirOrder) {
    EXPECT_EQ(Game::DecorationBlocks::RefreshDecorationKeys(0, 0),
              Keys({{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}}));
}

TEST(DecorationBookkeeping, DrawsAreBoundedAndAFailedDrawIsTriedAgain) {
    Game::MapRefreshTable a, b;
    a.Id = 71001;
    a.RefreshPercentPercent = 0.5f;
    b.Id = 71002;
    b.RefreshPercentPercent = 0.5f;
    Game::DecorationBlocks blocks;
    blocks.SetRefreshMaps({&a, &b});
    // No type (-1, -2) and indices past the rows give nothing; the keys stay empty.
    std::vector<int> draws = {-1, -2, 2, 7, 0, 1, -2, 1, 0};
    size_t next = 0;
    // Captures the list by reference, so replacing its contents below changes later draws; the
    // modulo keeps the index valid for the shorter list.
    blocks.SetDraw([&](const std::vector<float>&) { return draws[next++ % draws.size()]; });
    auto first = blocks.RefreshBlocks(0, 0);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].key, "-1,-1");
    EXPECT_EQ(first[0].row, &a);
    EXPECT_EQ(first[1].row, &b);
    EXPECT_EQ(blocks.DecorationDics().size(), 4u);
    // Coming back: the filled keys are only shown, the empty ones are drawn again.
    draws = {0};
    auto again = blocks.RefreshBlocks(0, 0);
    EXPECT_EQ(again.size(), 5u);
    EXPECT_EQ(blocks.DecorationDics().size(), 9u);
    // Asked twice before any view arrived: nothing is drawn twice.
    EXPECT_TRUE(blocks.RefreshBlocks(0, 0).empty());
}

TEST_F(DecorationWorld, BlocksThatLeaveGiveTheirViewsBackAndComeBackAsTheSameType) {
    ASSERT_NE(hero, nullptr);
    blocks.UpdateDecoration(0, 0);
    // The same block asked for again before the views arrive makes no second block.
    blocks.UpdateDecoration(0, 0);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 9u);
    const auto around00 = Sorted(Game::DecorationBlocks::RefreshDecorationKeys(0, 0));
    EXPECT_EQ(Shown(), around00);
    std::map<std::string, const Game::MapRefreshTable*> rows;
    for (const std::string& key : around00) {
        auto* e = At(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_EQ(e->View()->GetObject().Name(), key);
        EXPECT_EQ(e->View()->Position(), Game::DecorationBlocks::GetMapKeyPos(key));
        // The drawn row is remembered per key, to be compared once the hero has gone away and come
        // back.
        rows[key] = blocks.Find(key)->Row;
        ASSERT_NE(rows[key], nullptr) << key;
    }

    // One step to the right drops the column x = -1 and adds x = 2, while six blocks stay. The
    // entity count therefore stays at nine.
    blocks.UpdateDecoration(1, 0);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 9u) << "three new blocks on the right, three views back from the left";
    EXPECT_EQ(Shown(), Sorted(Game::DecorationBlocks::RefreshDecorationKeys(1, 0)));
    for (const std::string& key : Keys({{-1, -1}, {-1, 0}, {-1, 1}})) {
        ASSERT_NE(blocks.Find(key), nullptr) << "the block itself stays: " << key;
        EXPECT_EQ(At(key), nullptr) << key;
    }

    blocks.UpdateDecoration(0, 0);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 9u);
    EXPECT_EQ(Shown(), around00);
    for (const std::string& key : around00) {
        // A block that has been seen keeps its row, so the player finds the same scenery on
        // return.
        EXPECT_EQ(blocks.Find(key)->Row, rows[key]) << key;
        ASSERT_NE(At(key), nullptr) << key;
        EXPECT_EQ(At(key)->View()->Position(), Game::DecorationBlocks::GetMapKeyPos(key)) << key;
    }
}

TEST_F(DecorationWorld, ALongWalkHoldsNoMoreViewsThanTheNineNearBlocks) {
    ASSERT_NE(hero, nullptr);
    // The integer division makes y rise on every second step, so the walk mixes straight and
    // diagonal moves, from block 0,0 to 12,6.
    for (int x = 0; x <= 12; ++x) {
        blocks.UpdateDecoration(x, x / 2);
        Arrive();
        ASSERT_EQ(DecorationEntities(), 9u) << "at block " << x;
    }
    // The entity count alone would miss a view whose entity is gone but which its pool still lists
    // as spawned, so the pools are counted too.
    size_t held = 0;
    for (const auto& p : pools->GetPool(GlobalEnum::PoolType::DecorationEntity)->PrefabPools()) {
        p->Prune();
        held += p->spawned.size();
    }
    EXPECT_EQ(held, 9u);
}

TEST_F(DecorationWorld, AViewThatArrivesAfterItsBlockLeftIsGivenBackAndTheBlockIsDrawnAgain) {
    ASSERT_NE(hero, nullptr);
    int draws = 0;
    blocks.SetDraw([&](const std::vector<float>&) {
        ++draws;
        return 0;
    });
    // The block template is still loading when the hero is already far away.
    blocks.UpdateDecoration(0, 0);
    // The areas around 0,0 and 5,5 share no key, so two rounds of nine make 18 draws. No frame
    // runs between the calls, so the first nine views are still on their way.
    blocks.UpdateDecoration(5, 5);
    EXPECT_EQ(draws, 18);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 9u) << "the nine late views went back";
    EXPECT_EQ(Shown(), Sorted(Game::DecorationBlocks::RefreshDecorationKeys(5, 5)));
    for (const std::string& key : Game::DecorationBlocks::RefreshDecorationKeys(0, 0))
        EXPECT_EQ(At(key), nullptr) << key;

    // Unlike a block that was seen and keeps its row, these never showed a view, so coming back
    // costs nine new draws.
    draws = 0;
    blocks.UpdateDecoration(0, 0);
    Arrive();
    EXPECT_EQ(draws, 9) << "never seen, so drawn again like empty keys";
    EXPECT_EQ(DecorationEntities(), 9u);
    EXPECT_EQ(Shown(), Sorted(Game::DecorationBlocks::RefreshDecorationKeys(0, 0)));
}

TEST_F(DecorationWorld, ABlockWhoseViewNeverCameIsDrawnAgainWhenNextShown) {
    ASSERT_NE(hero, nullptr);
    // A row whose art names a template that holds no decoration view: the pool answers with none.
    Game::MapRefreshTable notABlock;
    notABlock.Id = 1001;
    notABlock.RefreshPercentPercent = 0.5f;
    const Game::MapRefreshTable* real = tables->GetTables<Game::MapRefreshTable>().front();
    blocks.SetRefreshMaps({&notABlock, real});
    // Captured by reference: 0 picks the row that yields no view, 1 the real one.
    int pick = 0;
    blocks.SetDraw([&](const std::vector<float>&) { return pick; });
    blocks.UpdateDecoration(0, 0);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 0u);

    pick = 1;
    // The hero goes away and comes back, because the new draw is expected at the next showing and
    // not while the block is still in range.
    blocks.UpdateDecoration(5, 5);
    Arrive();
    blocks.UpdateDecoration(0, 0);
    Arrive();
    EXPECT_EQ(DecorationEntities(), 9u);
    const auto around00 = Sorted(Game::DecorationBlocks::RefreshDecorationKeys(0, 0));
    EXPECT_EQ(Shown(), around00);
    for (const std::string& key : around00) {
        ASSERT_NE(blocks.Find(key), nullptr) << key;
        EXPECT_EQ(blocks.Find(key)->Row, real) << key;
    }
}

TEST_F(DecorationWorld, ASecondViewForAPlacedBlockIsNotLeftOnTheField) {
    ASSERT_NE(hero, nullptr);
    blocks.UpdateDecoration(0, 0);
    Arrive();
    const size_t placed = DecorationEntities();
    // Another model for a block that already has its view.
    const auto* row = tables->GetTables<Game::MapRefreshTable>().front();
    // Made straight through the model manager, past the block bookkeeping, so a second view is
    // requested for a key that is already served.
    Game::DecorationModelInitProp prop(row, "0,0", 0);
    models_->CreateModel<Game::DecorationModel>(&prop);
    Arrive();
    EXPECT_EQ(DecorationEntities(), placed);
    blocks.UpdateDecoration(5, 5);
    Arrive();
    EXPECT_EQ(At("0,0"), nullptr) << "the block left and gave its view back, with nothing of it left behind";
    // At() knows only the entity its block holds, so a stray second view would escape it. Going
    // through all decoration entities finds one left at the origin.
    size_t visibleAtOrigin = 0;
    for (auto* e : entities->GetAllTypeEntity<Game::DecorationEntity>())
        if (e->Shown() && e->View()->Position() == Vec3{})
            ++visibleAtOrigin;
    EXPECT_EQ(visibleAtOrigin, 0u);
}

TEST_F(DecorationWorld, ABrokenItemFlashesVanishesAndGrowsBackOnlyOnceItsDropWasTaken) {
    ASSERT_NE(hero, nullptr);
    blocks.SetDraw([](const std::vector<float>&) { return 0; });  // every block is 71001
    blocks.UpdateDecoration(0, 0);
    Arrive();
    auto* e = At("0,0");
    ASSERT_NE(e, nullptr);
    auto* view = e->GetDecorationView();
    const std::vector<std::string> breakable = Breakable(*view);
    ASSERT_GE(breakable.size(), 1u);
    const std::string name = breakable.front();
    auto* item = view->GetItem(name);

    struct Drop {
        int prop;
        std::string item;
    };
    std::vector<Drop> drops;
    // The event is shared by all decorations, so drops from other views are filtered out.
    auto dropHandle = Game::DecorationEntity::DropEvent.Subscribe(
        [&](int prop, Vec3, Game::DecorationView* from, const std::string& n) {
            if (from == view)
                drops.push_back({prop, n});
        });
    heroModel->SetLuck(100);  // a luck with its own drop row

    const engine::Color redColor{1.f, 0.f, 0.f, 1.f};
    e->ItemDrop(name);
    ASSERT_NE(item->Renderer(), nullptr);
    EXPECT_EQ(item->Renderer()->color, redColor);
    // The item turns red at the hit and then alternates: red at 0.1 s, normal at 0.2 s, red at 0.3
    // s. At 0.4 s it vanishes, and no drop may be reported before that.
    std::vector<bool> red;
    for (int tick = 0; tick < 3; ++tick) {
        Pass(0.1, 0.1);
        red.push_back(item->Renderer()->color == redColor);
        EXPECT_TRUE(item->Active());
    }
    EXPECT_EQ(red, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(drops.empty());
    Pass(0.1, 0.1);
    EXPECT_TRUE(item->Disappeared());
    EXPECT_FALSE(item->Active());
    e->ItemDrop(name);  // already gone: nothing more
    // Leaves ample time for a second drop to show up; the repeated hit must not add one.
    Pass(0.6, 0.1);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, name);

    // Not taken: still gone long after.
    camera->GetObject().GetTransform().SetPosition({500.f, 500.f, -10.f});
    h.RunSeconds(62.0);
    EXPECT_FALSE(item->Active());
    // Taken while on screen: waits until it is off screen.
    camera->GetObject().GetTransform().SetPosition({0.f, 0.f, -10.f});
    // Reports the pick-up by view and item name alone; no drop entity is needed for the item to be
    // marked.
    e->OnDropEntityTakeUp(nullptr, view, name);
    EXPECT_TRUE(view->HavedDrop(name));
    h.RunSeconds(1.0);
    EXPECT_FALSE(item->Active()) << "on screen";
    // Now it is both taken and off screen, so two frames bring it back. Both flags must be reset,
    // or the item could not be broken again.
    camera->GetObject().GetTransform().SetPosition({500.f, 500.f, -10.f});
    h.RunFrames(2);
    EXPECT_TRUE(item->Active());
    EXPECT_FALSE(item->Disappeared());
    EXPECT_FALSE(item->TakeUp());
}

TEST_F(DecorationWorld, ABrokenItemLeavesItsDropWhereItStoodAndItsPickUpMarksTheItemTaken) {
    ASSERT_NE(hero, nullptr);
    blocks.SetDraw([](const std::vector<float>&) { return 0; });
    blocks.UpdateDecoration(0, 0);
    Arrive();
    auto* e = At("0,0");
    ASSERT_NE(e, nullptr);
    auto* view = e->GetDecorationView();
    const std::vector<std::string> breakable = Breakable(*view);
    ASSERT_FALSE(breakable.empty());
    const std::string name = breakable.back();
    heroModel->SetLuck(100);
    e->ItemDrop(name);
    // The pass covers the 0.4 s flash and the drop report; the three frames after it give the
    // drop's own view time to arrive.
    Pass(0.6, 0.1);
    h.RunFrames(3);
    const auto& drops = entities->GetAllTypeEntity<Game::DropEntity>();
    ASSERT_EQ(drops.size(), 1u);
    Game::DropEntity* drop = drops.front();
    ASSERT_NE(drop->DropTable(), nullptr);
    EXPECT_EQ(drop->DropTable()->Id, e->LastDropPropId());
    const Vec3 at = view->GetItemPos(name);
    // Compared in the plane only, since the drop may lie at another depth than the item.
    EXPECT_LT((drop->View()->Position().XY() - at.XY()).Length(), 0.01f);
    EXPECT_FALSE(view->GetItem(name)->TakeUp());
    int picked = 0;
    auto pick = Game::EventManager::MonsterDropEvent.Subscribe(
        [&](GlobalEnum::DropType, int, const std::string&, int) { ++picked; });
    // The hero is put on the drop rather than the event faked, so this covers the whole way from
    // the pick-up back to the decoration item. The loop ends early once it is picked and gives up
    // after 60 frames.
    hero->GetPlayerView()->SetPosition(at);
    for (int i = 0; i < 60 && picked == 0; ++i)
        h.RunFrames(1);
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(view->GetItem(name)->TakeUp());
}

TEST_F(DecorationWorld, ALuckWithoutADropRowBreaksTheItemForNothing) {
    ASSERT_NE(hero, nullptr);
    blocks.SetDraw([](const std::vector<float>&) { return 0; });
    blocks.UpdateDecoration(0, 0);
    Arrive();
    auto* e = At("0,0");
    ASSERT_NE(e, nullptr);
    auto* view = e->GetDecorationView();
    const std::vector<std::string> breakable = Breakable(*view);
    ASSERT_FALSE(breakable.empty());
    const std::string name = breakable.back();
    int drops = 0;
    auto dropHandle = Game::DecorationEntity::DropEvent.Subscribe(
        [&](int, Vec3, Game::DecorationView*, const std::string&) { ++drops; });
    // The item still breaks and disappears as usual. Only the drop is missing, and the last prop
    // id stays at -1, the value for no drop.
    heroModel->SetLuck(7);
    e->ItemDrop(name);
    Pass(0.6, 0.1);
    EXPECT_TRUE(view->GetItem(name)->Disappeared());
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(e->LastDropPropId(), -1);
}

TEST_F(DecorationWorld, WithReducedFlashingABrokenItemHoldsOneTintAndVanishesOnTime) {
    ASSERT_NE(hero, nullptr);
    // Set before the hit, so the item starts its break with the option already on.
    Game::PlayOptions(&h.GetEngine().GetSettings()).Set(Game::PlayOptions::Option::ReduceFlashing, true);
    blocks.SetDraw([](const std::vector<float>&) { return 0; });
    blocks.UpdateDecoration(0, 0);
    Arrive();
    auto* e = At("0,0");
    ASSERT_NE(e, nullptr);
    auto* view = e->GetDecorationView();
    const std::vector<std::string> breakable = Breakable(*view);
    ASSERT_GE(breakable.size(), 1u);
    auto* item = view->GetItem(breakable.front());
    ASSERT_NE(item->Renderer(), nullptr);

    e->ItemDrop(breakable.front());
    const engine::Color tint = item->Renderer()->color;
    // The tint must differ from the normal colour, so the hit can be seen, and from the red of the
    // flashing version. It then has to stay the same at every tick until the item vanishes at 0.4
    // s, the same moment as with flashing.
    EXPECT_NE(tint, engine::Color::White());
    EXPECT_NE(tint, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    for (int tick = 0; tick < 3; ++tick) {
        Pass(0.1, 0.1);
        EXPECT_EQ(item->Renderer()->color, tint) << "tick " << tick;
    }
    Pass(0.1, 0.1);
    EXPECT_TRUE(item->Disappeared());
}

}  // namespace
