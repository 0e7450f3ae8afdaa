/*
 * Drives the panel manager through opening, closing, clearing and loading, and checks the stack of
 * panel names, the panel orders and the mask under masked panels. The stack lists names from
 * bottom to top, and a name goes on it before its template has loaded, so it can hold a name that
 * has no panel. Tests that look at loading or reopening call OpenPanel directly and let time pass
 * with Seconds; the others use the fixture's Open and Close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace panel_test {
namespace {

using Names = std::vector<std::string>;

class UIManagerTest : public PanelFixture {};

TEST_F(UIManagerTest, EachNewTopPanelLandsFiveOrdersAboveTheHighest) {
    ASSERT_NE(view, nullptr);
    Open<PlainPanel>();
    Open<OtherPlainPanel>();
    EXPECT_EQ(Order<OtherPlainPanel>(), Order<PlainPanel>() + Game::UIManager::Step);
    EXPECT_EQ(Stack(), (Names{"PlainPanel", "OtherPlainPanel"}));

    // Closed and opened again: back on top of the stack and above everything.
    Close<OtherPlainPanel>();
    EXPECT_FALSE(IsOpen<OtherPlainPanel>());
    Open<OtherPlainPanel>();
    // Orders do not fall back when a panel closes. With PlainPanel at n, the other one was at n +
    // Step and returns at n + 2 * Step.
    EXPECT_EQ(Order<OtherPlainPanel>(), Order<PlainPanel>() + 2 * Game::UIManager::Step);
    EXPECT_EQ(Stack(), (Names{"PlainPanel", "OtherPlainPanel"}));
}

TEST_F(UIManagerTest, ReopeningAnOpenPanelRaisesAndRefreshesWithoutReplayingItsOpening) {
    int opened = 0;
    MaskedPanel* masked = Open<MaskedPanel>(1, [&] { ++opened; });
    Open<PlainPanel>();
    ASSERT_NE(masked, nullptr);
    int changes = 0;
    // Subscribed once both panels are up, so changes counts only what the reopening sends.
    auto sub =
        Game::EventManager::PanelWillChangeEvent.Subscribe([&](Game::UIBasePanel*, bool) { ++changes; });

    // MaskedPanel is open below PlainPanel. This call gives it a higher order and the new
    // parameter 2, but runs neither the opening nor the second callback, so opened stays at 1. The
    // stack keeps its sequence, which means the last name on it need not be the panel with the
    // highest order.
    ui->OpenPanel<MaskedPanel>(P(2), [&] { ++opened; });
    EXPECT_FALSE(masked->Opening());
    EXPECT_EQ(Order<MaskedPanel>(), Order<PlainPanel>() + Game::UIManager::Step);
    EXPECT_EQ(std::static_pointer_cast<Param>(masked->ViewParam())->value, 2);
    Seconds(1.0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ContentOf<MaskedPanel>()->GetTransform().localScale.x, 1.f);
    EXPECT_EQ(Stack(), (Names{"MaskedPanel", "PlainPanel"}));  // raised, not pushed
}

TEST_F(UIManagerTest, ClosingByClassOnlyClosesTheTopPanel) {
    Open<PlainPanel>();
    Open<OtherPlainPanel>();
    bool called = false;
    // PlainPanel is open but not on top, so the request is dropped together with its callback.
    // Callers cannot rely on the callback to learn that a close was handled.
    Close<PlainPanel>([&] { called = true; });
    EXPECT_TRUE(IsOpen<PlainPanel>());
    EXPECT_FALSE(called);
    EXPECT_EQ(Stack(), (Names{"PlainPanel", "OtherPlainPanel"}));

    Close<OtherPlainPanel>([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(IsOpen<OtherPlainPanel>());
    EXPECT_EQ(Stack(), (Names{"PlainPanel"}));
    // A hidden view hangs under the hidden root on its layer, with its canvas off.
    auto* v = ui->GetPanel<OtherPlainPanel>()->View();
    EXPECT_EQ(v->GetTransform().Parent(), view->DisUIRoot());
    EXPECT_EQ(v->Layer(), engine::PhysicsLayers::DisUI);
    EXPECT_FALSE(v->GetCanvas()->Enabled());
}

TEST_F(UIManagerTest, TheMaskSitsFirstUnderTheTopMaskedPanelAndFollowsItBack) {
    // Local to this test and unrelated to Game::UIManager::Step.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string owner;  // the panel class the mask hangs under
    };
    // The rows build on each other and must keep their order. The last two show that a plain panel
    // neither takes the mask nor releases it when it closes.
    const std::vector<Step> steps = {
        {"open masked", [this] { Open<MaskedPanel>(); }, "MaskedPanel"},
        {"open another masked", [this] { Open<OtherMaskedPanel>(); }, "OtherMaskedPanel"},
        {"close it", [this] { Close<OtherMaskedPanel>(); }, "MaskedPanel"},
        {"open a plain panel over it", [this] { Open<PlainPanel>(); }, "MaskedPanel"},
        {"close the plain panel", [this] { Close<PlainPanel>(); }, "MaskedPanel"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Game::UIBasePanel* owner = MaskOwner();
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->PanelName(), s.owner);
        // The mask has to be child 0 so that the panel's content comes after it.
        EXPECT_EQ(owner->View()->GetTransform().GetChild(0), &view->Mask()->GetObject().GetTransform());
        EXPECT_TRUE(view->Mask()->GetObject().ActiveSelf());
    }
    // Behind a masked panel the content is child 1, and that is what scaled open.
    EXPECT_EQ(ui->GetPanel<MaskedPanel>()->ScaleTrans(), &ContentOf<MaskedPanel>()->GetTransform());
}

TEST_F(UIManagerTest, ClearPanelKeepsAlwaysShowPanelsInTheirOrder) {
    Open<StickyPanel>();
    Open<PlainPanel>();
    Open<OtherStickyPanel>();
    Open<MaskedPanel>();
    // Kept and ordinary panels alternate, so names must be taken out from between the kept ones:
    // four entries shrink to two without changing their order.
    ui->ClearPanel();
    Seconds(1.0);
    EXPECT_EQ(Stack(), (Names{"StickyPanel", "OtherStickyPanel"}));
    EXPECT_TRUE(IsOpen<StickyPanel>());
    EXPECT_TRUE(IsOpen<OtherStickyPanel>());
    EXPECT_FALSE(IsOpen<PlainPanel>());
    EXPECT_FALSE(IsOpen<MaskedPanel>());
    EXPECT_FALSE(ui->InputBlocked());

    // An AlwaysShow panel refuses every close, by class and directly.
    bool called = false;
    // OtherStickyPanel is the top panel here, so the refusal comes from AlwaysShow and not from
    // the rule that only the top panel closes.
    Close<OtherStickyPanel>([&] { called = true; });
    ui->GetPanel<OtherStickyPanel>()->Close([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(IsOpen<OtherStickyPanel>());
}

TEST_F(UIManagerTest, UnknownNamesOnTheStackGiveNoTopPanel) {
    Open<MaskedPanel>();
    // Only the name is pushed; no panel is built. While it is on top there is no top panel to
    // compare with, so even the uppermost real panel cannot be closed by class.
    ui->PushPanel("NoSuchPanel");
    EXPECT_EQ(ui->GetTopPanel(), nullptr);
    Close<MaskedPanel>();
    EXPECT_TRUE(IsOpen<MaskedPanel>());
    EXPECT_EQ(MaskOwner(), ui->GetPanel<MaskedPanel>());  // left where it was

    ui->PopPanel("MaskedPanel");  // not on top: nothing
    EXPECT_EQ(Stack(), (Names{"MaskedPanel", "NoSuchPanel"}));
    ui->PopPanel("NoSuchPanel");
    EXPECT_EQ(ui->GetTopPanel(), ui->GetPanel<MaskedPanel>());
    ui->ClearPanel();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(UIManagerTest, ASecondOpenWhileTheTemplateLoadsBuildsOnePanel) {
    int first = 0, second = 0;
    // The load is still pending when OpenPanel returns: the name is on the stack, but GetPanel
    // gives null.
    ui->OpenPanel<PlainPanel>(P(1), [&] { ++first; });
    EXPECT_TRUE(ui->IsLoading("PlainPanel"));
    EXPECT_EQ(ui->GetPanel<PlainPanel>(), nullptr);
    // The second request joins the pending load. The name is not pushed twice, the later parameter
    // wins (2, not 1), and both callbacks run once.
    ui->OpenPanel<PlainPanel>(P(2), [&] { ++second; });
    EXPECT_EQ(Stack(), (Names{"PlainPanel"}));
    Seconds(1.0);

    PlainPanel* panel = ui->GetPanel<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsOpen<PlainPanel>());
    EXPECT_EQ(std::static_pointer_cast<Param>(panel->ViewParam())->value, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Counts the views by name, because GetPanel returns a single panel and would not reveal a
    // second view.
    int views = 0;
    for (auto& child : view->UI2DRoot()->GetObject().Children())
        views += child->Name() == "PlainPanel";
    EXPECT_EQ(views, 1);
    EXPECT_FALSE(ui->InputBlocked());
}

TEST_F(UIManagerTest, ATemplateThatNeverLoadsLeavesTheStack) {
    Open<PlainPanel>();
    bool called = false;
    // The name is pushed before the load is known to fail, so the failure has to take it off again
    // and release the input.
    ui->OpenPanel<MissingPanel>(P(0), [&] { called = true; });
    EXPECT_EQ(Stack(), (Names{"PlainPanel", "MissingPanel"}));
    Seconds(0.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ui->IsLoading("MissingPanel"));
    EXPECT_EQ(ui->GetPanel<MissingPanel>(), nullptr);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "panel template MissingPanel did not load"));
    EXPECT_EQ(Stack(), (Names{"PlainPanel"}));
    EXPECT_FALSE(ui->InputBlocked());

    // Works only if MissingPanel has left the stack, since a panel that is not on top refuses to
    // close by class.
    Close<PlainPanel>();
    EXPECT_FALSE(IsOpen<PlainPanel>());
    EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace panel_test
