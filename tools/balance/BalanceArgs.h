#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace balance {

// What to run: every stage × hero × seed, each a headless autoplay battle of the game binary.
struct Options {
    std::vector<int> stages;
    std::vector<int> heroes{0};  // 0: the game's first role
    std::vector<unsigned> seeds{1};
    int jobs = 1;
    int frames = 30000;          // 500 s at 60 frames a second: past the end of the first stages
    std::filesystem::path game;  // empty: the emberwake binary found next to this tool
    std::string skills;          // passed to the game's --skills as it stands
    std::string policy = "fixed";
    bool csv = false;
    bool keep = false;  // keep every run's folder, not only the failed ones'
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseArgs(const std::vector<std::string>& args);
std::string Usage();

// "1-10,15": whole numbers and inclusive ranges, each at least `min`; false on anything else.
bool ParseIntList(const std::string& text, long long min, long long max, std::vector<long long>& out);

}  // namespace balance
