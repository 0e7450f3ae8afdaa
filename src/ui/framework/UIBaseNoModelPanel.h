#pragma once

#include "ui/framework/CenterScaleOpenPanel.h"

namespace Game {

// A scaling panel of the home screens that needs nothing beyond the base services.
class UIBaseNoModelPanel : public CenterScaleOpenPanel {};

}  // namespace Game
