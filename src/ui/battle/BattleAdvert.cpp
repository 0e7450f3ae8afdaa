/*
 * Passes a battle screen's advert request on to the panel and turns the single answer into either
 * a toast or a call of the caller's grant.
 */
#include "ui/battle/BattleAdvert.h"

#include <utility>

#include "core/events/EventManager.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/battle/BattleTexts.h"
#include "ui/framework/UIBasePanel.h"

namespace Game {

void RequestBattleAdvert(UIBasePanel& panel, AdKey adKey, const UserModel* user,
                         std::function<bool()> stillValid, std::function<void()> grant) {
    // A null user counts as having no tickets, so canExchange is then false.
    const bool canExchange = user && user->Info().AdTicket > 0;
    panel.PlayAdOrExchange(
        adKey,
        [stillValid = std::move(stillValid), grant = std::move(grant)](bool granted) {
            if (!granted) {
                EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(BattleTexts::AdNotAvailable));
                return;
            }
            // Both callbacks are called without a test for emptiness; an empty std::function here
            // would throw std::bad_function_call.
            if (stillValid())
                grant();
        },
        canExchange);
}

}  // namespace Game
