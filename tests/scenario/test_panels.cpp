/*
 * Opens a sample panel over the home screen and checks its stacking, its buttons and its texts in
 * three languages. The tests call ReachMain() first, since it fills the ui pointer that the other
 * steps use. Panels are opened with a parameter that carries the world's context, and the shown
 * texts are compared with the language table.
 */
#include <string>

#include "GameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/LanguageRows.h"
#include "ui/framework/TestLanguagePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/home/MainPagePanel.h"
#include "ui/widgets/UIButton.h"

namespace {

using Lang = Game::LanguageMgr::LanguageType;

class PanelFlow : public GameFixture {
  protected:
    void ReachMain() {
        h.RunFrames(10);
        PressStart();
        ASSERT_GE(RunUntilState("GamePlayState"), 0);
        ui = World()->Context().Get<Game::UIManager>();
        // The home screen opens with the play state; the sample panel goes over it.
        for (int i = 0; i < 600 && !ui->IsOpen(ui->GetPanel<Game::MainPagePanel>()); ++i)
            h.RunFrames(1);
    }
    std::shared_ptr<Game::TestLanguagePanelParam> Param() {
        auto p = std::make_shared<Game::TestLanguagePanelParam>();
        p->SetContext(&World()->Context());
        return p;
    }
    // Finds a label by its path under the panel's view. A missing panel, object or text component
    // gives a marker with the path, so the comparison fails with a readable message instead of a
    // crash.
    std::string Text(const char* path) {
        auto* panel = ui->GetPanel<Game::TestLanguagePanel>();
        engine::SceneObject* o =
            panel && panel->View() ? panel->View()->GetObject().FindChild(path) : nullptr;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing " + std::string(path) + ">";
    }
    // Reads the expected text straight from the table, without LanguageMgr. Its marker differs
    // from the one in Text(), so a label and a row that are both missing do not match.
    std::string Row(int id, Lang lang) {
        auto* row = World()->Context().Get<Game::TableManager>()->GetTableById<Game::LanguagesTable>(id);
        if (!row)
            return "<no row>";
        return lang == Lang::CN ? row->CN : lang == Lang::TC ? row->TC : row->EN;
    }

    // Null until ReachMain() has run.
    Game::UIManager* ui = nullptr;
};

TEST_F(PanelFlow, TheSamplePanelOpensOverTheMainSceneAndItsButtonCloses) {
    ReachMain();
    ASSERT_NE(ui->View(), nullptr);
    EXPECT_NE(ui->View()->UI2DRoot(), nullptr);
    EXPECT_NE(ui->View()->DisUIRoot(), nullptr);

    ui->OpenPanel<Game::TestLanguagePanel>(Param());
    h.RunSeconds(1.0);
    auto* panel = ui->GetPanel<Game::TestLanguagePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_TRUE(ui->IsOpen(panel));
    // The names come in opening order: the page below first, the panel over it last.
    EXPECT_EQ(ui->PanelNames(), (std::vector<std::string>{"MainPagePanel", "TestLanguagePanel"}));
    // The buttons got the services of the context, so they can play their sound.
    EXPECT_TRUE(panel->View()->OkBtn()->Injected());
    EXPECT_TRUE(panel->View()->CancelBtn()->Injected());
    EXPECT_FALSE(h.log.Contains(engine::LogLevel::Error, "TestLanguagePanel"));

    // The click goes through the test harness to the button's object, and Clicks() then shows that
    // it arrived once.
    ASSERT_TRUE(h.ClickObject(panel->View()->OkBtn()->GetObject()));
    h.RunSeconds(0.5);
    EXPECT_EQ(panel->Clicks(), 1);
    EXPECT_FALSE(ui->IsOpen(panel));
    EXPECT_EQ(ui->PanelNames(), (std::vector<std::string>{"MainPagePanel"}));
}

TEST_F(PanelFlow, TheSamplePanelsTextsFollowTheLanguage) {
    ReachMain();
    ui->OpenPanel<Game::TestLanguagePanel>(Param());
    h.RunSeconds(1.0);
    struct Label {
        const char* path;
        int id;
    };
    const Label labels[] = {{"Frame/Ribbon/Title", 10021},
                            {"Frame/Inner/Body", 10054},
                            {"Frame/OkBtn/Label", 10010},
                            {"Frame/CancelBtn/Label", 10011}};
    // CN comes again at the end to cover switching back. The panel stays open throughout, so its
    // labels must change in place.
    for (Lang lang : {Lang::CN, Lang::TC, Lang::EN, Lang::CN}) {
        SCOPED_TRACE(static_cast<int>(lang));
        Game::LanguageMgr::ChangeType(lang);
        for (const Label& l : labels) {
            EXPECT_EQ(Text(l.path), Row(l.id, lang)) << l.path;
            // Two empty strings would pass the comparison above, so emptiness is checked
            // separately.
            EXPECT_FALSE(Text(l.path).empty()) << l.path;
        }
    }
}

}  // namespace
