/*
 * Checks the choice of language from a locale, the texts looked up by id, the loading of fonts and
 * their materials, and the separate service that looks texts up by their Chinese wording. The
 * locale, material and service tests need no engine. The others use a fixture that builds a small
 * world, and call Start to inject and wake a language manager. Much of that manager's state is
 * static and outlives the object, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/EventManager.h"
#include "engine/testing/Headless.h"
#include "engine/ui/TextStyle.h"
#include "progression/LanguageMgr.h"
#include "progression/LanguageSystemMgr.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using Game::LanguageMgr;
using Lang = Game::LanguageMgr::LanguageType;
using Font = Game::LanguageMgr::FontType;

// Only Chinese locales are split: a TW, HK or MO region or the Hant script gives TC, and other
// Chinese forms, bare "zh" included, give CN. Either separator works, and an encoding suffix such
// as ".UTF-8" does not disturb the match.
TEST(LanguageByLocale, ChineseRegionsPickTheirScriptEverythingElseIsEnglish) {
    struct Case {
        const char* locale;
        Lang expected;
    };
    const Case cases[] = {
        {"zh_CN", Lang::CN},       {"zh-CN", Lang::CN},      {"zh_SG", Lang::CN},   {"zh", Lang::CN},
        {"zh_TW", Lang::TC},       {"zh_HK", Lang::TC},      {"zh_MO", Lang::TC},   {"zh-Hant", Lang::TC},
        {"zh_TW.UTF-8", Lang::TC}, {"zh_Hans_CN", Lang::CN}, {"en_US", Lang::EN},   {"ja_JP", Lang::EN},
        {"fr", Lang::EN},          {"", Lang::EN},           {"C.UTF-8", Lang::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageMgr::FromLocale(c.locale), c.expected);
    }
}

// An "(Instance)" suffix is ignored with or without a space before it. A style that is not known,
// or a name with no style part, gives nullopt and not some default style.
TEST(LanguageByLocale, TheStyleOfAMaterialIsTheNameAfterMaterial) {
    struct Case {
        const char* material;
        std::optional<Font> expected;
    };
    const Case cases[] = {
        {"TC SDF Material_Start", Font::Start},
        {"TC SDF Material_GreenGradient", Font::GreenGradient},
        {"TC SDF Material_Yellow (Instance)", Font::Yellow},
        {"TC SDF Material_FailOutline(Instance)", Font::FailOutline},
        {"TC SDF Material_Purple", std::nullopt},
        {"TC SDF", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        EXPECT_EQ(LanguageMgr::FontTypeOfMaterial(c.material), c.expected);
    }
}

// A world's worth of table manager and loader over the shipped data, and the language manager's
// process-wide state as a fresh process has it.
class Languages : public ::testing::Test {
  protected:
    Languages() {
        engine::TextStyleLibrary::Reset();  // read from this engine's content, whatever ran before
        LanguageMgr::ResetProcessState();
        // The context gets plain pointers, while the fixture keeps ownership of the tables and the
        // loader. The install has to be applied before Start, which injects from this context.
        ctx.InstallAll(tables.get(), loader.get(), &injector);
        ctx.ApplyInstall();
    }
    // Dispose runs here while the context, loader and engine still exist, since members are
    // destroyed only after this body. The reset then keeps loaded fonts and the chosen language
    // from leaking into the next test.
    ~Languages() override {
        if (mgr)
            mgr->Dispose();
        LanguageMgr::ResetProcessState();
    }
    LanguageMgr& Start() {
        mgr = std::make_unique<LanguageMgr>();
        // Injection comes before Awake, so that Awake finds the tables and loader in place.
        mgr->InjectFields(injector);
        mgr->Awake();
        return *mgr;
    }

    // The order of these members matters: the engine is built first and destroyed last, the
    // injector refers to the context above it, and the manager goes before everything it was
    // injected with.
    engine::testing::Headless h;
    std::unique_ptr<Game::TableManager> tables = std::make_unique<Game::TableManager>();
    std::unique_ptr<Game::LoaderAssetMgr> loader = std::make_unique<Game::LoaderAssetMgr>();
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    std::unique_ptr<LanguageMgr> mgr;
};

TEST_F(Languages, NothingIsReadBeforeTheTablesAndAutoReadsNothing) {
    EXPECT_EQ(LanguageMgr::GetLanguage(10001), "");
    Start();
    LanguageMgr::ChangeType(Lang::CN);
    EXPECT_EQ(LanguageMgr::GetLanguage(10001), "开始");
    LanguageMgr::ChangeType(Lang::TC);
    EXPECT_EQ(LanguageMgr::GetLanguage(10001), "開始");
    LanguageMgr::ChangeType(Lang::EN);
    EXPECT_EQ(LanguageMgr::GetLanguage(10001), "Start");
    EXPECT_EQ(LanguageMgr::GetLanguage(999999), "") << "an id with no row";
    LanguageMgr::ChangeType(Lang::Auto);
    EXPECT_EQ(LanguageMgr::GetLanguage(10001), "");
}

TEST_F(Languages, FontsThenStylesArriveOnLaterFramesAndEveryTextIsToldOnce) {
    int changes = 0;
    // Subscribed before Start so that no change event can be missed. The subscription is declared
    // after the counter it writes to, so it is destroyed first.
    auto sub = Game::EventManager::LanguageChangeEvent.Subscribe([&] { ++changes; });
    Start();
    // Awake only begins the loading: fonts and materials are still null here and arrive during the
    // frames run below.
    EXPECT_EQ(LanguageMgr::GetFontAsset(), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Font::Yellow), nullptr);
    h.RunFrames(10);
    EXPECT_TRUE(LanguageMgr::FontsLoaded());
    // Fonts and styles arrive separately, but listeners get a single event for the whole load.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(h.log.Count("字体资源加载完毕"), 1);
    ASSERT_NE(LanguageMgr::GetFontAsset(), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontAsset()->name, "TC SDF");
    LanguageMgr::ChangeType(Lang::TC);
    ASSERT_NE(LanguageMgr::GetFontMaterial(Font::BlueGradient), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Font::BlueGradient)->name, "TC SDF Material_BlueGradient");
    LanguageMgr::ChangeType(Lang::Auto);
    // Auto stands for no concrete language, so even with everything loaded it has no material to
    // give.
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Font::BlueGradient), nullptr);
}

TEST_F(Languages, OnlyTheFirstManagerOfTheProcessLoads) {
    Start();
    h.RunFrames(10);
    // Dispose leaves the process-wide state as it is, so the second manager finds the loading done
    // and the log line count stays at 1.
    mgr->Dispose();
    mgr = std::make_unique<LanguageMgr>();
    mgr->InjectFields(injector);
    mgr->Awake();
    h.RunFrames(10);
    EXPECT_EQ(h.log.Count("字体资源加载完毕"), 1);
}

TEST_F(Languages, TheChineseKeyedServiceIsReadyAsTheWorldStarts) {
    Start();
    auto* service = ctx.TryGet<Game::LanguageSystemMgr>();
    ASSERT_NE(service, nullptr);
    // No frame has been run since Start, so the service is set up within Awake itself and not on a
    // later frame.
    EXPECT_TRUE(service->Initialised());
    EXPECT_EQ(service->GetLangeStr("商店", Game::LanguageHelp::LangType::EN), "Shop");
    // The fixture's destructor disposes this same manager again, so Dispose has to tolerate a
    // second call.
    mgr->Dispose();
    EXPECT_EQ(ctx.TryGet<Game::LanguageSystemMgr>(), nullptr) << "it goes with its world";
}

TEST(ChineseKeyedTexts, EachKeyGivesItsColumnAndARepeatedKeyKeepsTheFirst) {
    engine::LogCapture log;
    // Sized up front and not grown afterwards, so the row addresses handed to Init stay valid.
    std::vector<Game::MultiLanguageStrTable> rows(3);
    rows[0].CN = "开始";
    rows[0].EN = "Start";
    rows[0].JP = "スタート";
    rows[1].CN = "开始";
    rows[1].EN = "Begin";
    rows[2].CN = "商店";
    rows[2].EN = "Shop";
    rows[2].JP = "ショップ";
    Game::LanguageSystemMgr service;
    service.Init({&rows[0], &rows[1], &rows[2]});
    // The second row repeats the key of the first: it is logged and dropped, leaving two entries,
    // and the English text stays "Start" instead of becoming "Begin".
    EXPECT_EQ(log.Count("开始Key重复"), 1);
    EXPECT_EQ(service.Count(), 2u);

    using T = Game::LanguageHelp::LangType;
    struct Case {
        const char* key;
        T type;
        const char* expected;
    };
    const Case cases[] = {
        {"开始", T::CN, "开始"},     {"开始", T::EN, "Start"},
        {"开始", T::JP, "スタート"}, {"商店", T::EN, "Shop"},
        {"商店", T::JP, "ショップ"}, {"未知", T::EN, "未知"},  // no entry: the text stays as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(service.GetLangeStr(c.key, c.type), c.expected);
    }
    // ChangeLang sets the language used by the lookup that takes only a key; the calls above name
    // theirs each time.
    service.ChangeLang(T::EN);
    EXPECT_EQ(service.GetLangeStr("商店"), "Shop");
}

}  // namespace
