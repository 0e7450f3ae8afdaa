/*
 * Finds the offer's buttons and count label by their paths once, in Init, and hands them to the
 * panel as plain pointers. A part that was not found stays null, so users of the getters must
 * check.
 */
#include "ui/framework/ExChangePanelView.h"

#include <string>

#include "core/Tools.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void ExChangePanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    yesBtn_ = FindComponent<UIButton>(root, "Frame/YesBtn");
    noBtn_ = FindComponent<UIButton>(root, "Frame/NoBtn");
    closeBtn_ = FindComponent<UIButton>(root, "Frame/CloseBtn");
    count_ = FindComponent<engine::Text>(root, "Frame/Count");
}

void ExChangePanelView::Dispose() {
    yesBtn_ = noBtn_ = closeBtn_ = nullptr;
    count_ = nullptr;
    UIViewBase::Dispose();
}

void ExChangePanelView::SetTickets(int tickets) {
    // With 3 tickets, the pattern "You have: {0}" becomes "You have: 3".
    if (count_)
        count_->text =
            Tools::GetDescription(LanguageMgr::GetLanguage(kTicketCountText), std::to_string(tickets));
}

}  // namespace Game
