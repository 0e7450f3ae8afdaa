/*
 * Tests the endless ground and the decoration grid around the hero. The tile tests build nine
 * tiles in code, move the hero's view in small steps and call its RefreshMap, after which the map
 * must have moved rows or columns so that the hero is over the centre tile again. The decoration
 * test needs no scene: it compares positions computed from "x,y" keys with the set of keys chosen
 * for a hero position, over several screen ratios.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "battle/map/DecorationBlocks.h"
#include "battle/map/MapView.h"
#include "core/GameEntry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;
using Game::GlobalEnum;
using Game::MapView;

// The ground's nine tiles as the shipped template lays them out, following the real hero's view as it
// walks: the hero must always stand on the middle tile of a gapless 3 x 3 grid.
class MapTiles : public playertest::HeroWorld {
  protected:
    MapTiles() {
        auto& obj = engine::SceneObject::Create("MapView");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto& tile = engine::SceneObject::Create("Map" + std::to_string(r) + std::to_string(c), &obj);
                // Row 0 is the top and column 0 the left: Map00 sits at (-19.2, 10.8), Map11 at
                // the origin and Map22 at (19.2, -10.8).
                tile.GetTransform().localPosition = {(c - 1) * 19.2f, (1 - r) * 10.8f, 0.f};
                tile.AddComponent<engine::SpriteRenderer>();
            }
        map = &obj.AddComponent<MapView>();
        // The tiles and their renderers already exist here, so Init can collect them; events are
        // registered before the hero is spawned.
        map->InjectFields(injector);
        map->Init();
        map->RegisterEvents();
        hero = SpawnHero();
    }
    ~MapTiles() override { map->Dispose(); }

    // Moves the hero in a straight line, refreshing and checking the grid after each step. The
    // last step is cut to the remaining distance, so the walk lands on `to`. Steps must stay well
    // below a tile's size; at 0.5 or 0.7 at most one edge per axis is crossed between refreshes.
    void WalkTo(Vec3 to, float step = 0.5f) {
        auto* v = hero->GetPlayerView();
        Vec3 p = v->Position();
        while ((to - p).XY().Length() > 1e-4f) {
            const engine::Vec2 d = (to - p).XY();
            const float len = std::min(step, d.Length());
            p = p + Vec3{d.Normalized().x * len, d.Normalized().y * len, 0.f};
            v->GetTransform().SetPosition(p);
            v->RefreshMap();
            CheckGrid(p);
        }
    }
    // The hero may be at most half a tile from the centre tile's middle, 19.2 / 2 = 9.6 across and
    // 10.8 / 2 = 5.4 up or down, plus rounding slack. The other tiles must then lie exactly one
    // tile size apart, with row 0 above the centre.
    void CheckGrid(Vec3 heroPos) {
        const auto& g = map->IdMaps();
        const Vec3 mid = g[1][1]->localPosition;
        ASSERT_LE(std::fabs(heroPos.x - mid.x), 9.6f + 1e-3f) << "hero at " << heroPos.x << "," << heroPos.y;
        ASSERT_LE(std::fabs(heroPos.y - mid.y), 5.4f + 1e-3f) << "hero at " << heroPos.x << "," << heroPos.y;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const Vec3 p = g[static_cast<size_t>(r)][static_cast<size_t>(c)]->localPosition;
                ASSERT_NEAR(p.x, mid.x + (c - 1) * MapView::StandardW, 1e-3f);
                ASSERT_NEAR(p.y, mid.y + (1 - r) * MapView::StandardH, 1e-3f);
            }
    }
    // Reads by grid position, not by a fixed tile, so when a column is moved over this value
    // shifts by one tile width.
    float Column0X() const { return map->IdMaps()[1][0]->localPosition.x; }

    MapView* map = nullptr;
    Game::PlayerEntity* hero = nullptr;
};

TEST_F(MapTiles, StartsHiddenWithTheTemplateTilesInRowOrder) {
    EXPECT_EQ(map->Scale(), (Vec3{0.f, 0.f, 0.f}));
    ASSERT_EQ(map->Maps().size(), 9u);
    EXPECT_EQ(map->MapBgs().size(), 9u);
    EXPECT_EQ(map->IdMaps()[0][0]->GetObject().Name(), "Map00");
    EXPECT_EQ(map->IdMaps()[2][1]->GetObject().Name(), "Map21");
    // Clown selects a column, listed from the top, so entry 1 of column 2 is Map12.
    const auto column = map->GetMaps(Game::MapDirect::Clown, 2);
    EXPECT_EQ(column[1]->GetObject().Name(), "Map12");
    const auto row = map->GetMaps(Game::MapDirect::Raw, 0);
    EXPECT_EQ(row[2]->GetObject().Name(), "Map02");
    // Index 3 is outside the grid and yields null entries instead of reading past the end.
    EXPECT_EQ(map->GetMaps(Game::MapDirect::Raw, 3)[0], nullptr);
    MapView::Grid g = map->IdMaps();
    // Works on a copy; the out-of-range index 7 must leave it unchanged.
    MapView::Swap(g, 0, 7, Game::MapDirect::Raw);
    EXPECT_EQ(g, map->IdMaps());
}

TEST_F(MapTiles, TheColumnJumpsAtTileEdgesNotAtCentres) {
    ASSERT_NE(hero, nullptr);
    const float left = Column0X();
    WalkTo({9.0f, 0.f, 0.f}, 0.3f);
    EXPECT_FLOAT_EQ(Column0X(), left) << "crossing x = 0 moves nothing";
    WalkTo({9.7f, 0.f, 0.f}, 0.3f);
    EXPECT_NEAR(Column0X(), left + MapView::StandardW, 1e-3f) << "at 9.6 the left column went right";
    // This passes the centre of the next tile at 19.2 but stays short of its far edge at 9.6 +
    // 19.2 = 28.8.
    WalkTo({19.5f, 0.f, 0.f}, 0.3f);
    EXPECT_NEAR(Column0X(), left + MapView::StandardW, 1e-3f) << "crossing 19.2 moves nothing";
    WalkTo({9.4f, 0.f, 0.f}, 0.3f);
    EXPECT_NEAR(Column0X(), left, 1e-3f) << "back below 9.6 the right column came back";
}

TEST_F(MapTiles, TheHeroStaysOnTheMiddleTileOnEveryWalk) {
    ASSERT_NE(hero, nullptr);
    // Each leg starts where the previous one ended. The first crosses the edges at 9.6, 28.8 and
    // 48, so three columns move; the later ones add rows, diagonals and the way back.
    for (Vec3 to : {Vec3{60.f, 0.f, 0.f}, Vec3{60.f, 33.f, 0.f}, Vec3{-45.f, -20.f, 0.f},
                    Vec3{3.f, -1.f, 0.f}, Vec3{-120.f, 70.f, 0.f}})
        WalkTo(to, 0.7f);
}

TEST(DecorationGrid, BlocksLineUpWithTheHerosBlockOnEveryScreenShape) {
    // ScreenRatio is static state shared with other tests, so its value is kept and put back at
    // the end.
    const float saved = Game::GameEntry::ScreenRatio;
    for (float ratio : {1.f, 1.2f, 1.334f, 0.75f}) {
        SCOPED_TRACE(ratio);
        Game::GameEntry::ScreenRatio = ratio;
        for (int x = -3; x <= 3; ++x)
            for (int y = -3; y <= 3; ++y) {
                const Vec3 p =
                    Game::DecorationBlocks::GetMapKeyPos(std::to_string(x) + "," + std::to_string(y));
                const Vec3 right =
                    Game::DecorationBlocks::GetMapKeyPos(std::to_string(x + 1) + "," + std::to_string(y));
                const Vec3 up =
                    Game::DecorationBlocks::GetMapKeyPos(std::to_string(x) + "," + std::to_string(y + 1));
                ASSERT_NEAR(right.x - p.x, 19.2f, 1e-3f);
                ASSERT_NEAR(up.y - p.y, 10.8f, 1e-3f);
                ASSERT_FLOAT_EQ(right.y, p.y);
            }
        // Wherever the hero stands, the block under it is one of the nine shown.
        for (float hx = -50.f; hx <= 50.f; hx += 1.3f)
            for (float hy = -30.f; hy <= 30.f; hy += 0.9f) {
                // Truncation and rounding differ past half a block: at hx = 10, 10 / 19.2 = 0.52
                // truncates to 0 but rounds to 1. The nine keys chosen around block 0 must
                // therefore still contain block 1, the one under the hero.
                const int bx = static_cast<int>(std::trunc(hx / 19.2f));
                const int by = static_cast<int>(std::trunc(hy / 10.8f));
                const auto keys = Game::DecorationBlocks::RefreshDecorationKeys(bx, by);
                const std::string under = std::to_string(static_cast<int>(std::lround(hx / 19.2f))) + "," +
                                          std::to_string(static_cast<int>(std::lround(hy / 10.8f)));
                ASSERT_NE(std::find(keys.begin(), keys.end(), under), keys.end()) << hx << "," << hy;
            }
    }
    Game::GameEntry::ScreenRatio = saved;
    // A key without a comma or with a part that is no number gives the zero position.
    EXPECT_EQ(Game::DecorationBlocks::GetMapKeyPos("3;4"), Vec3{});
    EXPECT_EQ(Game::DecorationBlocks::GetMapKeyPos("x,1"), Vec3{});
}

}  // namespace
