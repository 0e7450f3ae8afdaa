/*
 * Checks how assets are found by path and handed to callbacks. The loader tests write small files,
 * make requests and then step frames with headless_.RunFrames, because a first asynchronous
 * request is answered in a later frame and not inside the call. Captured log text confirms the
 * failures. The path tests at the end need no battle and mostly look at parsed JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/testing/Headless.h"
#include "world/PathHelper.h"
#include "world/ResourcesLoader.h"
#include "world/SpriteTools.h"

namespace battle_test {
namespace {

using Game::AssetPtr;
using Game::AssetType;
using Game::ResourcesLoader;
using Game::TemplateAsset;

class LoaderTest : public BattleFixture {
  protected:
    // The files are written before a test body asks for them. Requests leave out the root folder
    // and the extension, so art/TestAtlas/coin.svg is asked for as TestAtlas/coin.
    LoaderTest() {
        WriteFile("art/TestAtlas/coin.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        WriteFile("art/Drop/zz_only_in_test.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        WriteFile("Notes/hello.txt", "hi");
    }
    // Asks loader_ anew on each call instead of keeping a reference, so a test can call Dispose
    // and still look at what comes after it.
    ResourcesLoader& Loader() { return *loader_->GetLoader(Game::LoaderAssetMgr::LoadType::Resource); }
};

TEST_F(LoaderTest, ConcurrentRequestsShareOneLoadAndAreAnsweredInCallOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        Loader().LoadAsync<TemplateAsset>("MonsterView", [&, i](AssetPtr<TemplateAsset> a) {
            EXPECT_NE(a, nullptr);
            order.push_back(i);
        });
    // No callback may run inside LoadAsync for an asset that is not loaded yet. The lambdas refer
    // to locals, so the frame that answers them has to run before the test returns.
    EXPECT_TRUE(order.empty());
    headless_.RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    Loader().LoadAsync<TemplateAsset>("MonsterView", [&](AssetPtr<TemplateAsset>) { order.push_back(3); });
    EXPECT_EQ(order.back(), 3);  // answered from the record, at once
}

TEST_F(LoaderTest, AnAutoUnloadedAssetIsForgottenAfterItsCallbacks) {
    int calls = 0;
    // The trailing true asks for the automatic unload. The callback still gets its answer, and by
    // the end of that same frame the record is gone.
    Loader().LoadAsync<TemplateAsset>(
        "HeroView", [&](AssetPtr<TemplateAsset>) { ++calls; }, true);
    headless_.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Loader().IsRecorded("HeroView"));
}

TEST_F(LoaderTest, AFailedLoadAnswersEveryWaiterWithNoneAndIsForgotten) {
    std::vector<bool> got;
    bool failed = false;
    Loader().LoadAsync<Game::AtlasAsset>(
        "NoSuchAtlas", [&](AssetPtr<Game::AtlasAsset> a) { got.push_back(a != nullptr); }, false,
        [&] { failed = true; });
    // This request joins the first while it is pending and passes no failure handler, so a null
    // asset is its only sign of failure. Both callbacks push false, one per waiter.
    Loader().LoadAsync<Game::AtlasAsset>("NoSuchAtlas",
                                         [&](AssetPtr<Game::AtlasAsset> a) { got.push_back(a != nullptr); });
    headless_.RunFrames(1);
    EXPECT_EQ(got, (std::vector<bool>{false, false}));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Loader().IsRecorded("NoSuchAtlas"));
    EXPECT_TRUE(headless_.log.Contains("NoSuchAtlas load fail!"));
}

TEST_F(LoaderTest, ALoadStillRunningWhenItsWorldEndsAnswersNobody) {
    bool called = false;
    Loader().LoadAsync<TemplateAsset>("MonsterView", [&](AssetPtr<TemplateAsset>) { called = true; });
    // Disposing while the request is pending is the point here; the three frames after it give a
    // late answer time to show up.
    loader_->Dispose();
    headless_.RunFrames(3);
    EXPECT_FALSE(called);
    // The next world's loader starts with no records.
    EXPECT_FALSE(Loader().IsRecorded("MonsterView"));
}

TEST_F(LoaderTest, SynchronousLoadsByKind) {
    // Load returns its result from the call itself, so no frame is stepped in this test.
    auto sprite = Loader().Load<Game::SpriteAsset>("TestAtlas/coin", AssetType::Atlas);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Reference(), "TestAtlas/coin");
    auto text = Loader().Load<Game::TextAsset>("Notes/hello", AssetType::TextAsset);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hi");

    struct Missing {
        const char* path;
        AssetType type;
    };
    // Three different causes of null: a sprite missing from an existing atlas, a missing atlas,
    // and an existing sprite asked for under the wrong kind.
    for (const Missing& m :
         {Missing{"TestAtlas/gone", AssetType::Atlas}, Missing{"NoAtlas/coin", AssetType::Atlas},
          Missing{"TestAtlas/coin", AssetType::Shader}}) {
        SCOPED_TRACE(m.path);
        // Emptied for each row so that the message checked below must come from this row's Load.
        headless_.log.Clear();
        EXPECT_EQ(Loader().Load<Game::SpriteAsset>(m.path, m.type), nullptr);
        EXPECT_TRUE(headless_.log.Contains(std::string(m.path) + " load fail!"));
    }
}

TEST_F(LoaderTest, AnObjectTemplateIsMadeAtOnceOnlyWhenAlreadyLoaded) {
    // The first call gives null because the template is not loaded. Once LoadAsync has brought it
    // in, with an empty callback, the same call returns an object directly.
    EXPECT_EQ(Loader().LoadObject("HeroView"), nullptr);
    headless_.RunFrames(1);
    Loader().LoadAsync<TemplateAsset>("HeroView", {});
    headless_.RunFrames(1);
    engine::SceneObject* made = Loader().LoadObject("HeroView");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "HeroView");
}

TEST(LoaderNames, GetNameIsThePartAfterTheLastSlash) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Without a slash the whole path is the name; with a slash at the end nothing follows it, so
    // the name is empty.
    for (const Case& c : {Case{"Jsons/TableConfig", "TableConfig"}, Case{"a/b/c", "c"},
                          Case{"Plain", "Plain"}, Case{"trailing/", ""}}) {
        EXPECT_EQ(ResourcesLoader::GetName(c.path), c.name) << c.path;
    }
}

TEST_F(LoaderTest, AtlasSpritesByAtlasType) {
    std::vector<std::string> got;
    auto keep = [&](AssetPtr<Game::SpriteAsset> s) { got.push_back(s ? s->Reference() : "none"); };
    Game::SpriteTools::SetSprite(Game::GlobalEnum::SpriteAtlasType::Drop, "zz_only_in_test", keep);
    Game::SpriteTools::SetSprite(Game::GlobalEnum::SpriteAtlasType::Drop, "zz_not_drawn_anywhere", keep);
    headless_.RunFrames(1);
    // A name the atlas lacks still comes back as a reference, drawn as the placeholder.
    EXPECT_EQ(got, (std::vector<std::string>{"Drop/zz_only_in_test", "Drop/zz_not_drawn_anywhere"}));
    EXPECT_TRUE(headless_.log.Contains("atlas Drop has no sprite zz_not_drawn_anywhere"));

    bool called = false;
    // A missing atlas is handled differently from a missing sprite: here the callback is not run
    // at all.
    Game::SpriteTools::SetBgSprite("NoAtlas/none", [&](AssetPtr<Game::SpriteAsset>) { called = true; });
    headless_.RunFrames(1);
    EXPECT_FALSE(called);
}

TEST(PathHelperTest, ReadsTheShippedPathsOnce) {
    engine::testing::Headless h;
    // Drops the shared data so that the lookup below has to read it again, whatever an earlier
    // test left there.
    Game::PathHelper::Data.reset();
    const Game::BerierPathItemData* p = Game::PathHelper::GetPathItemData(1);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->PathPoint.empty());
    EXPECT_EQ(Game::PathHelper::GetPathItemData(-7), nullptr);
}

TEST(PathHelperTest, ParsesPointsAndRejectsWhatIsNoPathList) {
    engine::LogCapture log;
    auto data = Game::PathHelper::Parse(
        R"({"Paths": [{"PathId": 4, "PathPoint": [{"x": 1, "y": 2, "z": 3}], "CtrlPoint": [{"x": -1}]}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Paths.size(), 1u);
    EXPECT_EQ(data->Paths[0].PathId, 4);
    EXPECT_EQ(data->Paths[0].PathPoint[0], (engine::Vec3{1.f, 2.f, 3.f}));
    // CtrlPoint gives only x, so y and z come out as 0.
    EXPECT_EQ(data->Paths[0].CtrlPoint[0], (engine::Vec3{-1.f, 0.f, 0.f}));
    // The first text is valid JSON of the wrong shape and the second is cut short. Both must give
    // an empty result instead of throwing.
    EXPECT_FALSE(Game::PathHelper::Parse("{\"Paths\": 3}"));
    EXPECT_FALSE(Game::PathHelper::Parse("{\"Paths\": ["));
    EXPECT_TRUE(log.Contains("BezierPathConfig"));
}

}  // namespace
}  // namespace battle_test
