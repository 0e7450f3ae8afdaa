#pragma once

#include <functional>

#include "ui/framework/AdKey.h"

namespace Game {

class UIBasePanel;
class UserModel;

// Asks for the rewarded advert `adKey` on behalf of a battle screen (an ad ticket may stand in). An
// advert that ends without its reward (each request answers once) says so with a toast and grants nothing;
// `grant` runs only if `stillValid()` still holds when the answer comes, so a screen that has moved on
// meanwhile grants nothing twice.
void RequestBattleAdvert(UIBasePanel& panel, AdKey adKey, const UserModel* user,
                         std::function<bool()> stillValid, std::function<void()> grant);

}  // namespace Game
