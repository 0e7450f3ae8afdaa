/*
 * Cross-checks the source content against the built atlases, without starting an engine. Names are
 * collected from the rig files, from the art table and from short fixed lists, then looked up as
 * atlas sprites or as rig files on disk. A failure message carries the rig file, table row or
 * group that named the missing art.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/render/SpriteAtlas.h"

// The shipped art: every sprite the data names exists in the built atlases.
namespace {

namespace fs = std::filesystem;

// The false argument turns parse exceptions off: unreadable or malformed input gives a discarded
// value, which is not an object, so callers can test for that.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class ShippedArt : public ::testing::Test {
  protected:
    const fs::path data = EMBERWAKE_SOURCE_CONTENT_DIR;
    engine::SpriteAtlasLibrary atlases{{EMBERWAKE_ATLAS_DIR}};

    // The ASSERT macros return from this helper only, so the caller's loop goes on and one run can
    // list several missing sprites. The atlas must be found before the sprite, as the last line
    // uses its pointer.
    void ExpectSprite(const std::string& ref, const std::string& who) {
        std::string atlas, sprite;
        ASSERT_TRUE(engine::SpriteAtlasLibrary::SplitReference(ref, atlas, sprite)) << who << ": " << ref;
        const engine::SpriteAtlas* a = atlases.Get(atlas);
        ASSERT_TRUE(a) << who << ": no atlas " << atlas;
        EXPECT_TRUE(a->Find(sprite)) << who << ": no sprite " << ref;
    }
    // Returns by value because the indexing refers into a temporary document that is gone once the
    // function ends.
    nlohmann::json ArtRows() {
        return ReadJson(data / "Jsons" / "ArtResourceTableTable.json")["ArtResourceTableArray"];
    }
};

TEST_F(ShippedArt, EveryRigSlotSpriteExists) {
    // Counted so that a folder without rigs fails instead of passing with nothing checked.
    int rigs = 0;
    for (const auto& e : fs::directory_iterator(data / "rigs")) {
        if (e.path().extension() != ".json")
            continue;
        ++rigs;
        nlohmann::json rig = ReadJson(e.path());
        std::string err;
        EXPECT_TRUE(engine::SkeletonData::Parse(rig, err)) << e.path() << ": " << err;
        // Has to come before the lookups by key below, since indexing a discarded value with a
        // string throws.
        ASSERT_TRUE(rig.is_object()) << e.path();
        for (const auto& slot : rig["slots"])
            ExpectSprite(slot.value("sprite", ""), e.path().filename().string());
        for (const char* anim : {"Idle", "Walk", "Attack", "Dead"})
            EXPECT_TRUE(rig["animations"].contains(anim)) << e.path() << " lacks " << anim;
    }
    EXPECT_GT(rigs, 0);
}

// The id range of a row decides what its ResourceId means: a rig file for 1001 to 1099 and 2001 to
// 2010, a Drop sprite for 60001 to 60099, a Map sprite for 70001 to 70099 and 150 to 159. Rows
// with other ids are passed over, and so is a drop row whose ResourceId is "0".
TEST_F(ShippedArt, EveryHeroAndMonsterHasARigAndEveryDropDecorationAndGroundASprite) {
    for (const auto& row : ArtRows()) {
        int id = row.value("Id", 0);
        std::string res = row.value("ResourceId", "");
        std::string who = "art row " + std::to_string(id);
        if ((id >= 1001 && id <= 1099) || (id >= 2001 && id <= 2010))
            EXPECT_TRUE(fs::exists(data / "rigs" / (res + ".json"))) << who << " has no rig " << res;
        else if (id >= 60001 && id <= 60099 && res != "0")
            ExpectSprite("Drop/" + res, who);
        else if (id >= 70001 && id <= 70099)
            ExpectSprite("Map/" + res, who);
        else if (id >= 150 && id <= 159)
            ExpectSprite("Map/" + res, who);
    }
}

TEST_F(ShippedArt, DigitSetsAndCurrencyIconsExist) {
    // Builds the names from Number/white_0 to Number/white_10 and the same for red, 22 in all.
    for (const char* set : {"white_", "red_"})
        for (int d = 0; d <= 10; ++d)  // 10 is the colon
            ExpectSprite(std::string("Number/") + set + std::to_string(d), "digits");
    for (const char* icon : {"Icon/icon_ui_coin", "Icon/icon_ui_diamond", "UI/btn_red"})
        ExpectSprite(icon, "interface");
}

}  // namespace
