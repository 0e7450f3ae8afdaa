#pragma once

namespace Game {

// Template names the framework and the tutorial look up directly.
struct UIConst {
    static constexpr const char* TipPanel = "TipPanel";
    static constexpr const char* MaskPanel = "MaskPanel";
    static constexpr const char* MandatoryGuidancePanel = "MandatoryGuidancePanel";
    static constexpr const char* VoluntaryGuidancePanel = "VoluntaryGuidancePanel";
    static constexpr const char* UIMGRVIEW = "UIMgrView";
};

}  // namespace Game
