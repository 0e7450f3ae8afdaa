/*
 * Checks the text widgets over the real language table, and the toast panel over its template. The
 * text fixture wires tables, loader and language manager together by hand, then tests switch the
 * language and read the labels back, mostly without running a frame, because a switch must take
 * effect at once. The toast fixture raises TipEvent and follows the items through waiting, rising
 * and going idle. Language state, text styles and the event belong to the process, so what one
 * test leaves there can reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WidgetFixture.h"
#include "core/events/EventManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextStyle.h"
#include "progression/LanguageMgr.h"
#include "progression/LanguageSystemMgr.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "ui/widgets/MyText.h"
#include "ui/widgets/TipItem.h"
#include "ui/widgets/TipPanelViewHelper.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetComponents.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using Game::LanguageMgr;
using Lang = Game::LanguageMgr::LanguageType;

// Texts over the shipped language table, its fonts and styles loaded as a world would load them.
class WidgetTexts : public widget_test::WidgetTest {
  protected:
    WidgetTexts() {
        engine::TextStyleLibrary::Reset();  // read from this engine's content, whatever ran before
        LanguageMgr::ResetProcessState();
        ctx.InstallAll(tables.get(), loader.get(), &injector);
        ctx.ApplyInstall();
        // This manager is a plain member, not one taken from the context, so it has to be injected
        // and woken by hand, after the install has given the injector something to supply.
        mgr.InjectFields(injector);
        mgr.Awake();
        h.RunFrames(10);
    }
    ~WidgetTexts() override {
        mgr.Dispose();
        LanguageMgr::ResetProcessState();
    }
    Game::MyText& Label(int id, const char* designed, const char* material = "") {
        auto& t = Node(*canvas, "Label", {600, 80}, false).AddComponent<Game::MyText>();
        t.text = designed;
        t.languageId = id;
        // An empty name skips SetMaterial altogether, so the label counts as having no designed
        // style.
        if (*material)
            t.SetMaterial(material);
        return t;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the injector and the
    // context built on these two. Keep tables and loader declared above the context, which is
    // handed their raw pointers.
    std::unique_ptr<Game::TableManager> tables = std::make_unique<Game::TableManager>();
    std::unique_ptr<Game::LoaderAssetMgr> loader = std::make_unique<Game::LoaderAssetMgr>();
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    LanguageMgr mgr;
};

TEST_F(WidgetTexts, ChangingTheLanguageReRendersEveryLabelAtOnceAndFixedTextsStay) {
    LanguageMgr::ChangeType(Lang::CN);
    auto& start = Label(10001, "START");
    auto& shop = Label(10002, "SHOP", "TC SDF Material_Yellow");
    auto& fixed = Label(0, "v0.1");
    h.RunFrames(1);
    EXPECT_EQ(start.text, "开始");
    EXPECT_EQ(shop.text, "商店");
    EXPECT_FALSE(start.raycastTarget) << "labels do not take clicks";

    // No frame runs between the switch and the checks: the labels must be rewritten inside
    // ChangeType itself.
    LanguageMgr::ChangeType(Lang::EN);
    EXPECT_EQ(start.text, "Start");
    EXPECT_EQ(shop.text, "Shop");
    EXPECT_EQ(fixed.text, "v0.1");
    LanguageMgr::ChangeType(Lang::TC);
    EXPECT_EQ(start.text, "開始");
    EXPECT_EQ(fixed.text, "v0.1");
}

TEST_F(WidgetTexts, ALabelKeepsItsStyleAndGradientSettingAcrossLanguages) {
    LanguageMgr::ChangeType(Lang::EN);
    auto& title = Label(10002, "", "TC SDF Material_Title");
    // Set before the first frame, so false is what the label remembers as its design. The true set
    // further down stands in for a style's doing and must be undone by the switch.
    title.colorGradient = false;
    h.RunFrames(1);
    ASSERT_TRUE(title.OriginalType().has_value());
    EXPECT_EQ(*title.OriginalType(), LanguageMgr::FontType::Title);
    title.colorGradient = true;  // a style change may switch it; the label puts its own back
    LanguageMgr::ChangeType(Lang::CN);
    EXPECT_FALSE(title.colorGradient);
    EXPECT_EQ(title.MaterialName(), "TC SDF Material_Title");
    EXPECT_EQ(title.font, "TC SDF");

    auto& plain = Label(10002, "");
    h.RunFrames(1);
    EXPECT_FALSE(plain.OriginalType().has_value());
    EXPECT_EQ(plain.MaterialName(), "") << "no designed style: none is given";
}

TEST_F(WidgetTexts, ALabelCatchesUpWhenShownAgainAndSetLanguageIdAppliesAtOnce) {
    LanguageMgr::ChangeType(Lang::CN);
    auto& label = Label(10001, "");
    h.RunFrames(1);
    label.GetObject().SetActive(false);
    LanguageMgr::ChangeType(Lang::EN);
    // The label is hidden during the switch, so only showing it again can replace this text.
    label.text = "stale";
    label.GetObject().SetActive(true);
    EXPECT_EQ(label.text, "Start");
    label.SetLanguageId(10002);
    EXPECT_EQ(label.text, "Shop");
    EXPECT_EQ(LanguageMgr::GetLanguage(987654), "");
}

TEST_F(WidgetTexts, AChineseKeyedTextShowsTheServicesLanguage) {
    auto* service = ctx.TryGet<Game::LanguageSystemMgr>();
    ASSERT_NE(service, nullptr);
    service->ChangeLang(Game::LanguageHelp::LangType::EN);
    auto& o = Node(*canvas, "Chinese", {400, 80}, false);
    // Kept inactive until it has its services and its text, so that activation finds both and can
    // translate at once.
    o.SetActive(false);
    auto& t = o.AddComponent<Game::UIText>();
    t.InjectFields(injector);
    t.text = "商店";
    o.SetActive(true);
    EXPECT_EQ(t.text, "Shop");
    t.SetText("英雄");
    EXPECT_EQ(t.text, "Heroes");
    t.SetText("没有的");
    EXPECT_EQ(t.text, "没有的");
}

class WidgetToasts : public widget_test::WidgetTest {
  protected:
    WidgetToasts() {
        Game::RegisterWidgetComponents(h.GetEngine().Registry());
        host = engine::Instantiate("TipPanel");
        h.RunFrames(1);
    }
    std::vector<Game::TipItem*> Items() {
        // Hidden items are included, since idle ones stay in the tree, and the parent's name
        // leaves out a TipItem held elsewhere under the host.
        std::vector<Game::TipItem*> out;
        for (auto* i : host->GetComponentsInChildren<Game::TipItem>(true))
            if (i->GetObject().Parent()->Name() == "TipsItemTrans")
                out.push_back(i);
        return out;
    }
    float Y(Game::TipItem* i) {
        return i->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    engine::SceneObject* host = nullptr;
};

TEST_F(WidgetToasts, ThreeQuickToastsRiseApartAndLeaveThreeIdleItems) {
    ASSERT_NE(host, nullptr);
    auto* helper = host->GetComponent<Game::TipPanelViewHelper>();
    ASSERT_NE(helper, nullptr);
    for (const char* text : {"one", "two", "three"})
        Game::EventManager::TipEvent.Invoke(text);
    auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->Tip()->text, "two");
    for (auto* i : items)
        EXPECT_TRUE(i->GetObject().ActiveSelf());

    // The checks fall at 0.45, 0.9 and 1.4 seconds: still waiting, on the way up between 0 and
    // 300, then hidden and back at 0 for reuse.
    h.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Y(items[0]), 0.f) << "a toast waits half a second before rising";
    h.RunSeconds(0.45);
    EXPECT_GT(Y(items[0]), 0.f);
    EXPECT_LT(Y(items[0]), 300.f);
    h.RunSeconds(0.5);
    for (auto* i : items) {
        EXPECT_FALSE(i->GetObject().ActiveSelf());
        EXPECT_FLOAT_EQ(Y(i), 0.f);
    }
    EXPECT_EQ(helper->IdleCount(), 3u);

    Game::EventManager::TipEvent.Invoke("again");
    EXPECT_EQ(Items().size(), 3u) << "an idle item is reused";
    EXPECT_EQ(helper->IdleCount(), 2u);
}

TEST_F(WidgetToasts, TheHostStopsListeningWhenItGoes) {
    // Compared with the count before, not with zero, as other listeners may be connected.
    size_t before = Game::EventManager::TipEvent.Count();
    engine::SceneObject::Destroy(*host);
    h.RunFrames(1);
    EXPECT_EQ(Game::EventManager::TipEvent.Count(), before - 1);
    Game::EventManager::TipEvent.Invoke("nobody");
}

}  // namespace
