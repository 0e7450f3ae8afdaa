#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Component.h"

namespace Game {

// A tutorial anchor on a control: the step ids it serves, handed out in order.
class GuideBase : public engine::Component {
  public:
    std::vector<int> allGuideIds;

    void Awake() override;

    // The next id still to be shown here (0 when none) / removes and returns it.
    int Peek() const;
    int Pop();
    std::vector<int> GetAllGuideIds() const;
    // The control was used: the overlay hides and the current step completes.
    void ExcuteGuide();

  private:
    std::deque<int> guideIds;
};

}  // namespace Game
