/*
 * Checks which language wins at start: a forced one, then the stored choice, then the one detected
 * from the system locale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProfileFixture.h"
#include "core/events/EventManager.h"

namespace {

using Lang = Game::LanguageMgr::LanguageType;
using Game::LanguageMgr;
using profiletest::PlayedProfile;
using profiletest::ProfileFixture;

class UserLanguage : public ProfileFixture {
  protected:
    // Computed from the machine's own locale, so the tests pass whatever language it runs in.
    static int Detected() { return static_cast<int>(LanguageMgr::FromLocale(LanguageMgr::SystemLocale())); }
};

TEST_F(UserLanguage, AStoredChoiceIsAppliedAndAutoIsDetectedAndKept) {
    Game::UserInfo info = PlayedProfile();
    info.CurLanguage = static_cast<int>(Lang::TC);
    Start(info);
    EXPECT_EQ(LanguageMgr::NowType(), Lang::TC);

    // A stored 0 means automatic: the start replaces it with the detected language.
    info.CurLanguage = 0;
    auto& user = Start(info);
    EXPECT_EQ(user.CurLanguage(), Detected());
    EXPECT_EQ(static_cast<int>(LanguageMgr::NowType()), Detected());
}

TEST_F(UserLanguage, TheCommandLineLanguageWinsAndIsNotStored) {
    // Has to come before Start, which is where the language is applied.
    LanguageMgr::ForceLanguage(Lang::CN);
    Game::UserInfo info = PlayedProfile();
    info.CurLanguage = static_cast<int>(Lang::EN);
    auto& user = Start(info);
    EXPECT_EQ(LanguageMgr::NowType(), Lang::CN);
    EXPECT_EQ(user.CurLanguage(), static_cast<int>(Lang::EN));
}

TEST_F(UserLanguage, AChoiceDuringTheTutorialLastsUntilARestart) {
    Game::UserInfo info = PlayedProfile();
    info.FinishGuide = false;
    auto& user = Start(info);
    std::vector<Lang> told;
    auto sub = user.OnLanguageChangeEvent.Subscribe([&](Lang type) { told.push_back(type); });
    // Picks a language that differs from the detected one; otherwise the restart could not show
    // that the choice was dropped.
    const Lang other = Detected() == static_cast<int>(Lang::TC) ? Lang::EN : Lang::TC;
    user.ChangeLanguage(other);
    EXPECT_EQ(told, std::vector<Lang>{other});
    EXPECT_EQ(OnDisk().CurLanguage, 0);
    StopUser();
    EXPECT_EQ(StartFromStore().CurLanguage(), Detected()) << "detected again";
}

}  // namespace
