#pragma once

#include <filesystem>
#include <string>

#include "engine/host/AdOutcome.h"

namespace engine {

// How the simulator's modal looks: sprites as the content's templates name them (e.g. "UI/panel_frame"),
// sliced at their borders in sprite pixels. Without a panel sprite the modal is a plain dark box.
struct AdvertLook {
    std::string panel;
    float panelBorder = 0.f;
    std::string ribbon;  // behind the title, over the panel's top edge
    std::string closeButton;
    std::string skipButton;
    float buttonBorder = 0.f;
    std::string mark;  // the advert mark in the panel
    bool Styled() const { return !panel.empty(); }
};

// How long the host's stand-in adverts take, in unscaled engine seconds (a paused game still plays
// its advert). Read from <content>/host/advert.json; a missing or broken file keeps these defaults.
struct AdvertTiming {
    double loadSeconds = 0.5;       // from Load to loaded (or failed)
    double showSeconds = 1.0;       // scripted: from Show to the reward and the close
    double countdownSeconds = 5.0;  // simulator: how long the advert must stay up to earn the reward
    AdOutcome simulatorLoad = AdOutcome::Completed;  // simulator: "no fill" or "not ready" to try those
    AdvertLook look;                                 // the file's "look" object

    static AdvertTiming Load(const std::filesystem::path& contentDir);
};

}  // namespace engine
