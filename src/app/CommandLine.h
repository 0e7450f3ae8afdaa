#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/OfferPolicy.h"

namespace Game::App {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the player quits (window) or a default budget (headless)
    std::optional<uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    int width = 1280;
    int height = 720;
    // --fullscreen: true; --window alone: false; neither: the player's saved choice.
    std::optional<bool> fullscreen;
    std::string lang;  // cn, tc, en or empty
    bool autoplay = false;
    // --autoplay=fixed|random: how the bot chooses among a level-up's offers.
    OfferPolicy offerPolicy = OfferPolicy::Fixed;
    int battleStage = 0;  // --battle: the stage to play at once; 0 for none
    int battleHero = 0;   // its hero's role id; 0 for the first role
    // --skills: the hero starts with exactly these (skill id, level) instead of its own weapon.
    std::vector<std::pair<int, int>> battleSkills;
    std::filesystem::path screenshot;
    // --report: where an autoplay battle writes what it came to (JSON) when the run ends.
    std::filesystem::path report;
    std::filesystem::path hostScript;  // --host-script: the advert outcomes the host plays
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace Game::App
