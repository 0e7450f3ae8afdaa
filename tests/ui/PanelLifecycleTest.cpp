/*
 * Checks what happens around a panel's opening and closing: animation times, blocked input, the
 * order of events and the number of callback runs. Most tests stop partway through an animation by
 * running a few frames, look at the state, then let it finish. Input blocks are raised through the
 * same global event that the game uses, and read back both from the manager and from the mask
 * objects in its view. The services for adverts and purchases are left out on purpose, so their
 * failure path can be tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "core/events/EventManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace panel_test {
namespace {

class PanelLifecycleTest : public PanelFixture {
  protected:
    // Clicks the content's button of MaskedPanel at its centre; true when the click arrived.
    bool ClickContent() {
        // Counts real clicks on the button instead of asking whether input is blocked, so it also
        // notices a mask that is shown but lets clicks through. A missing panel or button counts
        // as not arrived.
        engine::SceneObject* content = ContentOf<MaskedPanel>();
        auto* button = content ? content->GetComponent<engine::Button>() : nullptr;
        if (!button)
            return false;
        int clicks = 0;
        engine::Connection c = button->onClick.Connect([&] { ++clicks; });
        // The centre of a 1920 by 1080 screen, where the centred Content lies.
        h.Click(960.f, 540.f);
        world->Update();
        return clicks > 0;
    }
    // ActiveSelf tells an object's own flag only, so the enclosing mask is checked along with the
    // face.
    bool IgnoreFace() const { return view->GlobalMask()->ActiveSelf() && view->IgnoreMask()->ActiveSelf(); }
    bool WaitFace() const { return view->GlobalMask()->ActiveSelf() && view->WaitMask()->ActiveSelf(); }
};

TEST_F(PanelLifecycleTest, InputIsBlockedWhileAPanelScalesOpenAndClosed) {
    // Opened and closed once beforehand, so the part under test is a reopening of a panel that
    // already exists.
    Open<MaskedPanel>();
    Close<MaskedPanel>();
    ui->OpenPanel<MaskedPanel>(P(0));
    // Six frames are a tenth of a second, well inside the opening.
    Frames(6);
    EXPECT_TRUE(ui->GetPanel<MaskedPanel>()->Opening());
    EXPECT_TRUE(ui->InputBlocked());
    EXPECT_TRUE(IgnoreFace());
    EXPECT_FALSE(view->WaitMask()->ActiveSelf());
    EXPECT_FALSE(ClickContent());

    Seconds(1.0);
    EXPECT_FALSE(ui->InputBlocked());
    EXPECT_FALSE(view->GlobalMask()->ActiveSelf());
    EXPECT_TRUE(ClickContent());

    ui->ClosePanel<MaskedPanel>();
    // Three frames are a twentieth of a second, so the shrinking is still under way.
    Frames(3);
    EXPECT_TRUE(ui->InputBlocked());
    Seconds(0.5);
    EXPECT_FALSE(ui->InputBlocked());
}

// The checks straddle each end time. Opening is still running after 2 + 24 frames, about 0.43 s,
// and over after 12 more, about 0.63 s. Closing is still running after 6 frames and over after 18,
// or 0.3 s.
TEST_F(PanelLifecycleTest, TheContentSpringsOpenOverHalfASecondAndShrinksInAFifth) {
    ui->OpenPanel<MaskedPanel>(P(0));
    Frames(2);
    // The reference is read again after the close, which works because a closed panel is hidden
    // and keeps its objects.
    engine::Transform& content = ContentOf<MaskedPanel>()->GetTransform();
    EXPECT_LT(content.localScale.x, 0.3f);
    Seconds(0.4);
    EXPECT_TRUE(ui->GetPanel<MaskedPanel>()->Opening());
    Seconds(0.2);
    EXPECT_FALSE(ui->GetPanel<MaskedPanel>()->Opening());
    EXPECT_FLOAT_EQ(content.localScale.x, 1.f);

    ui->ClosePanel<MaskedPanel>();
    Seconds(0.1);
    EXPECT_TRUE(IsOpen<MaskedPanel>());
    Seconds(0.2);
    EXPECT_FALSE(IsOpen<MaskedPanel>());
    EXPECT_FLOAT_EQ(content.localScale.x, 0.f);
}

TEST_F(PanelLifecycleTest, BlocksAreCountedByTheirHolders) {
    using Ev = std::function<void()>;
    // Returns a step to run later and copies both flags into it. The first flag takes or releases
    // a block; the second says whether it is the waiting kind, so a release must name the same
    // kind as its block.
    auto raise = [](bool ignore, bool wait) -> Ev {
        return [=] { Game::EventManager::GameIgnoreAllEvent.BroadCastEvent(ignore, wait); };
    };
    struct Case {
        const char* what;
        std::vector<Ev> steps;
        bool blocked, wait;
    };
    // The last row shows that a release with nothing held is not counted: were the count to drop
    // below zero, the block taken after it would be cancelled out and input would stay free.
    const std::vector<Case> cases = {
        {"a tutorial block outlives a panel change",
         {raise(true, false), [this] { Open<PlainPanel>(); }},
         true,
         false},
        {"and ends with its own release",
         {raise(true, false), [this] { Open<PlainPanel>(); }, raise(false, false)},
         false,
         false},
        {"an advert wait over a tutorial block shows the wait face",
         {raise(true, false), raise(true, true)},
         true,
         true},
        {"the advert's release leaves the tutorial's block",
         {raise(true, false), raise(true, true), raise(false, true)},
         true,
         false},
        {"a release nobody took changes nothing",
         {raise(false, false), raise(false, true), raise(true, true)},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The steps run in sequence without frames between them, except where a step opens a panel
        // and waits.
        for (const Ev& step : c.steps)
            step();
        // The manager's answer and the mask objects are checked separately, since either could be
        // wrong alone.
        EXPECT_EQ(ui->InputBlocked(), c.blocked);
        EXPECT_EQ(view->GlobalMask()->ActiveSelf(), c.blocked);
        EXPECT_EQ(WaitFace(), c.wait);
        EXPECT_EQ(ui->WaitShown(), c.wait);
        // The safety release ends whatever is left, paused or not.
        world->Context().Get<Game::Core::Timer>()->Pause(true);
        // Half a second beyond the limit, so the release has surely come. It also gives the next
        // row a start with no blocks.
        Seconds(Game::UIManager::waitTime + 0.5);
        // Resumed before the next row, whose steps may open a panel.
        world->Context().Get<Game::Core::Timer>()->Pause(false);
        EXPECT_FALSE(ui->InputBlocked());
        EXPECT_FALSE(view->GlobalMask()->ActiveSelf());
        Close<PlainPanel>();
    }
    // Checked once after the loop, because the log gathers the messages of all rows.
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "input block released after 15 s"));
}

// The second block comes at 10 s. At 20 s the first is past its fifteen seconds but the latest is
// only 10 s old, so input stays blocked. At 25.5 s the latest is 15.5 s old and both are gone.
TEST_F(PanelLifecycleTest, TheSafetyReleaseWaitsFifteenSecondsFromTheLatestBlock) {
    Game::EventManager::GameIgnoreAllEvent.BroadCastEvent(true, false);
    Seconds(10.0);
    Game::EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    Seconds(10.0);
    EXPECT_TRUE(ui->InputBlocked());
    Seconds(5.5);
    EXPECT_FALSE(ui->InputBlocked());
}

TEST_F(PanelLifecycleTest, TheWaitFaceSpinsItsSpinnerOnlyWhileShown) {
    engine::SceneObject* spinner = view->WaitMask()->FindChild("Spinner");
    ASSERT_NE(spinner, nullptr);
    // A reference, so later reads see the live angle; turned below is a copy to compare with.
    float& z = spinner->GetTransform().localEulerAngles.z;
    Frames(10);
    // Exact comparison is right here, as an angle that nobody has written is still its starting
    // zero.
    EXPECT_EQ(z, 0.f);
    Game::EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    Frames(10);
    float turned = z;
    EXPECT_LT(turned, -1.f);
    // The second flag must be true again to release the waiting block and not the other kind.
    Game::EventManager::GameIgnoreAllEvent.BroadCastEvent(false, true);
    Frames(10);
    EXPECT_EQ(z, turned);
}

TEST_F(PanelLifecycleTest, ClosingDuringTheOpeningKillsItAndEachCallbackRunsOnce) {
    int opened = 0, closed = 0, changed = 0;
    auto sub = Game::EventManager::PanelChangedEvent.Subscribe([&](Game::UIBasePanel*, bool) { ++changed; });
    ui->OpenPanel<MaskedPanel>(P(0), [&] { ++opened; });
    // A sixth of a second, so the half-second opening is cut off in the middle.
    Frames(10);
    MaskedPanel* panel = ui->GetPanel<MaskedPanel>();
    ASSERT_TRUE(panel->Opening());
    ui->ClosePanel<MaskedPanel>([&] { ++closed; });
    // No frame has run since the close request, so the opening must be stopped within the call.
    EXPECT_FALSE(panel->Opening());
    panel->Close([&] { ++closed; });  // a second close joins the running one
    Seconds(2.0);
    // The cut opening drops its callback, both close callbacks run, and one change is reported:
    // the close, as the opening never completed.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(IsOpen<MaskedPanel>());
    // The shrinking has to reach zero even though it began from a half-grown scale.
    EXPECT_FLOAT_EQ(ContentOf<MaskedPanel>()->GetTransform().localScale.x, 0.f);
    EXPECT_FALSE(ui->InputBlocked());

    // Opened again, it opens fully, once.
    Open<MaskedPanel>(0, [&] { ++opened; });
    // The additional second would expose a leftover of the earlier opening running the callback
    // again.
    Seconds(1.0);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(ContentOf<MaskedPanel>()->GetTransform().localScale.x, 1.f);
}

// The two directions are not mirror images: the open callback runs before the opened event, while
// the close callback runs after the closed event. Code that listens to both depends on this order.
TEST_F(PanelLifecycleTest, OpenAndCloseReportInTheirOrder) {
    std::vector<std::string> order;
    auto will = Game::EventManager::PanelWillChangeEvent.Subscribe(
        [&](Game::UIBasePanel*, bool open) { order.push_back(open ? "will open" : "will close"); });
    auto did = Game::EventManager::PanelChangedEvent.Subscribe(
        [&](Game::UIBasePanel*, bool open) { order.push_back(open ? "opened" : "closed"); });
    Open<PlainPanel>(0, [&] { order.push_back("open callback"); });
    Close<PlainPanel>([&] { order.push_back("close callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"will open", "open callback", "opened", "will close", "closed",
                                               "close callback"}));
}

TEST_F(PanelLifecycleTest, TheCloseActionRunsOnEveryCloseRequest) {
    MaskedPanel* panel = Open<MaskedPanel>();
    int actions = 0;
    // This action stays with the panel and runs again for each request, unlike the callback passed
    // to a single close.
    panel->SetCloseCallBack([&] { ++actions; });
    Close<MaskedPanel>();
    EXPECT_EQ(actions, 1);
    panel->Close({});  // already hidden, still told
    EXPECT_EQ(actions, 2);
}

// The fixture installs neither service. A caller must still get its answer, once and as a failure,
// because it may be holding a button or a reward until then.
TEST_F(PanelLifecycleTest, AdvertsAndPurchasesFailUntilTheirServicesExist) {
    PlainPanel* panel = Open<PlainPanel>();
    struct Case {
        const char* what;
        std::function<void(std::function<void(bool)>)> call;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"advert", [&](auto cb) { panel->PlayAdOrExchange(Game::AdKey::spell_roll, cb, false); },
         "advert service is not available"},
        // The hang-up hire never takes a ticket, so it too needs the advert service.
        {"hang-up hire", [&](auto cb) { panel->PlayAdOrExchange(Game::AdKey::afk_reward, cb, true); },
         "advert service is not available; advert afk_reward"},
        {"purchase", [&](auto cb) { panel->Pay(2, cb); }, "store is not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        // Starts as true, so the false expected below can only have come from the callback.
        bool result = true;
        c.call([&](bool ok) {
            ++calls;
            result = ok;
        });
        // Exactly one, which rules out a callback that was dropped as well as one that ran twice.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result);
        // The log is shared by all rows, so the hire row names its advert key to avoid matching
        // the first row's message.
        EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, c.log));
    }
}

}  // namespace
}  // namespace panel_test
