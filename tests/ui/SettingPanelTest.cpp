/*
 * Tests the settings panel inside the fully booted game: Play boots it, clicks start and waits for
 * the play state, and Open then brings up the panel through the UI manager. Each test presses the
 * panel's controls and compares three things: the marks on the view, the live state of the
 * language or audio manager, and the stored profile or options. The language manager's current
 * type outlives a single game, so both the fixture and the restart test record it first and put it
 * back. The restart test carries the settings file from one headless engine to a second one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/TestFiles.h"
#include "app/Game.h"
#include "core/GameConfig.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/PlayOptions.h"
#include "core/State.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/framework/TestLanguagePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/home/SettingPanel.h"
#include "ui/widgets/MyText.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using Game::LanguageMgr;
using Game::PlayOptions;
using LanguageType = Game::LanguageMgr::LanguageType;
using Option = Game::PlayOptions::Option;

// Looked up through the scene on every call, so it follows whichever game is running. The result
// is null until the object, its component and the world all exist.
Game::GameWorld* World() {
    engine::SceneObject* o = engine::SceneObject::Find("GameEntry");
    auto* entry = o ? o->GetComponent<Game::GameEntry>() : nullptr;
    return entry ? entry->GetGameWorld() : nullptr;
}

// The state is recognised by its name; no world or no current state counts as not in play.
bool InPlayState() {
    Game::GameWorld* w = World();
    Game::Core::State* s = w ? w->Context().Get<Game::GameStateManager>()->Current() : nullptr;
    return s && s->Name() == "GamePlayState";
}

// Boots the real game, presses start and waits for the play state; false when it never came.
bool Play(engine::testing::Headless& h) {
    if (!Game::App::Boot(h.GetEngine()))
        return false;
    // A few frames pass before the start button is looked up by its path.
    h.RunFrames(10);
    engine::SceneObject* start = engine::SceneObject::Find("Canvas/StartPanel/StartBtn");
    if (!start)
        return false;
    h.ClickObject(*start);
    // Waits at most 1200 frames and stops on the first one in the play state.
    for (int i = 0; i < 1200 && !InPlayState(); ++i)
        h.RunFrames(1);
    // The state must still hold after 30 more frames, so the result is asked again instead of
    // being taken from the loop.
    h.RunFrames(30);
    return InPlayState();
}

// The real game headless, in the play state, with a profile whose tutorial is done (a profile in the
// tutorial forgets its language on every save). The display language is put back afterwards.
class SettingPanelTest : public ::testing::Test {
  protected:
    // The language is read before SetUp boots the game, since booting may change it. Restoring it
    // in the destructor also covers a SetUp that failed.
    SettingPanelTest() : before_(LanguageMgr::NowType()) {}
    ~SettingPanelTest() override { LanguageMgr::ChangeType(before_); }

    void SetUp() override {
        // World() is dereferenced right below, which is only valid once Play has succeeded.
        ASSERT_TRUE(Play(h));
        user = World()->Context().Get<Game::UserModel>();
        ui = World()->Context().Get<Game::UIManager>();
        user->ChangeGuide(true);
    }
    // Gives the panel only when it exists, is open and has its view, so callers need a single null
    // check. The second of running lets the opening finish.
    Game::SettingPanel* Open() {
        ui->OpenPanelByName("SettingPanel");
        h.RunSeconds(1.0);
        auto* panel = ui->GetPanel<Game::SettingPanel>();
        return panel && ui->IsOpen(panel) && panel->View() ? panel : nullptr;
    }
    // Built anew over the engine's settings on each call, so the tests compare the panel with the
    // store and not with the panel's own idea of it.
    PlayOptions Options() { return PlayOptions(&h.GetEngine().GetSettings()); }
    static std::vector<Game::MyText*> Texts(Game::UIBasePanel& panel) {
        return panel.View()->GetObject().GetComponentsInChildren<Game::MyText>(true);
    }

    engine::testing::Headless h;
    Game::UserModel* user = nullptr;
    Game::UIManager* ui = nullptr;

  private:
    LanguageType before_;
};

TEST_F(SettingPanelTest, OpensOnTheStoredLanguageWithTheTableNamesAndTheStoredOptions) {
    // Language and options are stored before the panel opens, so the marks can only be right if
    // opening reads them.
    user->ChangeLanguage(LanguageType::TC);
    Options().Set(Option::ReduceFlashing, true);
    Options().Set(Option::DamageNumbers, false);
    Game::SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Game::SettingPanelView* view = panel->View();
    ASSERT_EQ(view->Languages().size(), 3u);
    std::vector<std::string> names;
    // Each language is named in its own script, although the display language is TC here. A
    // missing label becomes an empty string and fails the comparison below instead of crashing.
    for (const auto& entry : view->Languages())
        names.push_back(entry.label ? entry.label->text : "");
    EXPECT_EQ(names, (std::vector<std::string>{"简体中文", "繁體中文", "English"}));
    // The entries run CN, TC, EN, so TC is index 1.
    EXPECT_EQ(view->MarkedLanguage(), 1);
    EXPECT_TRUE(view->Languages()[1].mark->ActiveSelf());
    EXPECT_FALSE(view->Languages()[0].mark->ActiveSelf());
    // The on and off marks are a pair, and exactly one of them may be active.
    for (const auto& row : view->Options()) {
        const bool on = Options().Get(row.option);
        SCOPED_TRACE(Game::SettingPanelView::RowName(row.option));
        ASSERT_NE(row.on, nullptr);
        EXPECT_EQ(row.on->ActiveSelf(), on);
        EXPECT_EQ(row.off->ActiveSelf(), !on);
    }
}

TEST_F(SettingPanelTest, ChoosingAnEntryChangesTheLanguageOfEveryOpenScreenAtOnce) {
    ui->OpenPanelByName("TestLanguagePanel");
    Game::SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* other = ui->GetPanel<Game::TestLanguagePanel>();
    ASSERT_TRUE(other && other->View());
    // The texts are gathered once, before any change, so the same objects must be re-read in place
    // on both panels.
    std::vector<Game::MyText*> texts = Texts(*panel);
    for (Game::MyText* t : Texts(*other))
        texts.push_back(t);
    // Keeps the loop below from passing over an almost empty list.
    ASSERT_GT(texts.size(), 5u);

    struct Case {
        // The entry's index on the panel, paired with the language it must select.
        int entry;
        LanguageType type;
    };
    for (const Case& c : {Case{2, LanguageType::EN}, Case{0, LanguageType::CN}, Case{1, LanguageType::TC}}) {
        SCOPED_TRACE(c.entry);
        panel->View()->Languages()[static_cast<size_t>(c.entry)].button->Press();
        h.RunFrames(1);
        // One press has to reach the profile, the language manager and the panel's mark; they are
        // checked apart because each could lag behind on its own.
        EXPECT_EQ(user->CurLanguage(), static_cast<int>(c.type));
        EXPECT_EQ(LanguageMgr::NowType(), c.type);
        EXPECT_EQ(panel->View()->MarkedLanguage(), c.entry);
        for (Game::MyText* t : texts) {
            // An id of 0 names no table row to compare with, so such texts are passed over.
            if (t->languageId != 0) {
                EXPECT_EQ(t->text, LanguageMgr::GetLanguage(t->languageId, c.type)) << t->languageId;
            }
        }
    }
}

TEST_F(SettingPanelTest, TheSoundSwitchPausesEverythingAndComesBackWithTheHomeMusic) {
    Game::SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* audio = World()->Context().Get<Game::AudioMgr>();
    Game::SettingPanelView* view = panel->View();
    // The test needs to start with the sound on, because the button only flips the state.
    ASSERT_TRUE(user->AudioState());
    EXPECT_TRUE(view->AudioOn()->ActiveSelf());

    view->AudioBtn()->Press();
    EXPECT_FALSE(user->AudioState());
    EXPECT_TRUE(audio->PausedAll());
    EXPECT_TRUE(view->AudioOff()->ActiveSelf());
    EXPECT_FALSE(view->AudioOn()->ActiveSelf());

    // Battle music left over is stopped, the home music plays.
    audio->Stop(Game::GameConfig::PreBattleBGM);
    // Sets up the wrong track while everything is paused, so switching the sound back on has to
    // replace it and not merely resume it.
    audio->Play(Game::GameConfig::BattleBGM, true);
    view->AudioBtn()->Press();
    h.RunFrames(2);
    EXPECT_TRUE(user->AudioState());
    EXPECT_FALSE(audio->PausedAll());
    EXPECT_TRUE(view->AudioOn()->ActiveSelf());
    // The audio manager looks sounds up by the id written as a string.
    EXPECT_TRUE(audio->IsPlaying(std::to_string(Game::GameConfig::PreBattleBGM)));
    EXPECT_FALSE(audio->IsPlaying(std::to_string(Game::GameConfig::BattleBGM)));
}

TEST_F(SettingPanelTest, EachOptionToggleFlipsItsStoredValueAndItsMark) {
    Game::SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const auto& row : panel->View()->Options()) {
        SCOPED_TRACE(Game::SettingPanelView::RowName(row.option));
        ASSERT_NE(row.toggle, nullptr);
        // The old value is read first, so the test works whichever way an option starts.
        const bool was = Options().Get(row.option);
        // A real click on the switch: nothing may cover it.
        ASSERT_TRUE(h.ClickObject(row.toggle->GetObject()));
        h.RunFrames(1);
        EXPECT_EQ(Options().Get(row.option), !was);
        // The default of -1 tells a key that was never written from a stored 0. An option that was
        // on must now be stored as 0, one that was off as 1.
        EXPECT_EQ(h.GetEngine().GetSettings().GetInt(PlayOptions::Key(row.option), -1), was ? 0 : 1);
        EXPECT_EQ(row.on->ActiveSelf(), !was);
        EXPECT_EQ(row.off->ActiveSelf(), was);
    }
}

TEST_F(SettingPanelTest, LeavingClosesThePanelAndSavesTheProfile) {
    Game::SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::Settings& store = h.GetEngine().GetSettings();
    const std::string key = std::string(Game::GameConfig::UserInfo) + ".txt";
    // Anything saved earlier is removed, so only a save made on leaving can bring the key back.
    store.DeleteKey(key);
    panel->View()->ExitBtn()->Press();
    h.RunSeconds(0.5);
    EXPECT_FALSE(ui->IsOpen(panel));
    EXPECT_FALSE(store.GetString(key).empty()) << "the profile was not saved";
}

// A new run over the same data starts in the language chosen in the panel, with the options as set.
TEST(SettingPanelRestart, TheChoicesSurviveARestart) {
    const LanguageType before = LanguageMgr::NowType();
    // Holds the settings file between the two runs, since each engine has a data folder of its
    // own.
    const fs::path keep = enginetest::MakeTempDir("setting_restart");
    {
        // The scope ends the first game before the second one starts.
        engine::testing::Headless h;
        ASSERT_TRUE(Play(h));
        Game::UIManager* ui = World()->Context().Get<Game::UIManager>();
        World()->Context().Get<Game::UserModel>()->ChangeGuide(true);
        ui->OpenPanelByName("SettingPanel");
        h.RunSeconds(1.0);
        auto* panel = ui->GetPanel<Game::SettingPanel>();
        ASSERT_TRUE(panel && panel->View());
        panel->View()->Languages()[2].button->Press();
        // Pressed once from its initial value; the second run expects it on.
        panel->View()->Row(Option::ReduceFlashing)->toggle->Press();
        panel->View()->ExitBtn()->Press();
        h.RunSeconds(0.5);
        // Copied after the panel has closed and saved, and while the engine that owns the data
        // folder is still alive.
        fs::copy_file(h.DataDir() / "settings.json", keep / "settings.json");
    }
    // The current language is still English from the first run. Moving it to CN means the second
    // run can only get English from the file.
    LanguageMgr::ChangeType(LanguageType::CN);
    {
        engine::testing::Headless h;
        fs::copy_file(keep / "settings.json", h.DataDir() / "settings.json",
                      fs::copy_options::overwrite_existing);
        // The engine was built before the file was put in place, so the settings are loaded again,
        // and this must happen before the game boots and reads them.
        ASSERT_TRUE(h.GetEngine().GetSettings().Load());
        ASSERT_TRUE(Play(h));
        EXPECT_EQ(World()->Context().Get<Game::UserModel>()->CurLanguage(),
                  static_cast<int>(LanguageType::EN));
        EXPECT_EQ(LanguageMgr::NowType(), LanguageType::EN);
        EXPECT_TRUE(PlayOptions(&h.GetEngine().GetSettings()).ReduceFlashing());
    }
    LanguageMgr::ChangeType(before);
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing.
    fs::remove_all(keep, ec);
}

}  // namespace
