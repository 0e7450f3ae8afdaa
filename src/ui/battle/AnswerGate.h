#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Game {

// Lets a screen drop the advert answers it is still waiting for. An answer is let through only while
// the gate it was asked under is open: Renew (the screen closed) shuts every earlier gate, and a gate
// destroyed with its screen (the battle was left) lets nothing through and touches nothing.
class AnswerGate {
  public:
    // `still` is asked only while the gate is open, so it may use the screen freely.
    std::function<bool()> Guard(std::function<bool()> still) const {
        return [token = std::weak_ptr<const int>(token_), still = std::move(still)] {
            return !token.expired() && (!still || still());
        };
    }
    void Renew() { token_ = std::make_shared<const int>(0); }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace Game
