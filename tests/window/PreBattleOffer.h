#pragma once

#include "ui/battle/PreGamePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace game_window {

// The pre-battle offer opens a moment after the HUD and holds the battle. Called every frame it turns
// the offer down as soon as it is up; true while the offer is asked for, up or on its way out, so a
// test can count its battle frames without it.
inline bool PreBattleOfferPending(Game::UIManager* ui) {
    if (!ui)
        return false;
    if (ui->IsLoading("PreGamePanel"))
        return true;
    auto* offer = ui->GetPanel<Game::PreGamePanel>();
    if (!offer || !(ui->IsOpen(offer) || offer->Closing()))
        return false;
    if (offer->Offering() && !offer->Opening() && offer->View() && offer->View()->CloseBtn())
        offer->View()->CloseBtn()->Press();
    return true;
}

}  // namespace game_window
