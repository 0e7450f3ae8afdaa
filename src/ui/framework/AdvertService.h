#pragma once

#include <functional>

#include "ui/framework/AdKey.h"

namespace Game {

// What the screens need of the advert manager, which lives above them. The manager installs itself
// while it exists; without one every advert is refused.
class AdvertService {
  public:
    virtual ~AdvertService() = default;
    // Plays one rewarded advert; `callback` gets true once the reward is earned, false when the
    // advert closes without it, and nothing when none ever loads.
    virtual void PlayAd(AdKey key, std::function<void(bool)> callback) = 0;

    static AdvertService* Current() { return current_; }
    static void Install(AdvertService* service) { current_ = service; }
    // Removes `service` only if it is still the one installed.
    static void Uninstall(AdvertService* service) {
        if (current_ == service)
            current_ = nullptr;
    }

  private:
    static inline AdvertService* current_ = nullptr;
};

}  // namespace Game
