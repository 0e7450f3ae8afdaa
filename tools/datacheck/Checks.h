#pragma once

#include <filesystem>
#include <map>
#include <set>

namespace datacheck {

class DataSet;
class Report;

struct Options {
    // Report every table the game reads that the data lacks. Off for fixtures that hold only the tables
    // one rule needs.
    bool requireEveryTable = true;
};

// Each family reports into the same report; a family skips what it needs from tables that are absent.
void CheckTableList(const DataSet& data, const Options& options, Report& report);
void CheckColumns(const DataSet& data, Report& report);
void CheckIds(const DataSet& data, Report& report);
void CheckValues(const DataSet& data, Report& report);
void CheckReferences(const DataSet& data, Report& report);
void CheckArt(const DataSet& data, Report& report);
void CheckTexts(const DataSet& data, Report& report);
void CheckArrays(const DataSet& data, Report& report);
void CheckWeights(const DataSet& data, Report& report);
void CheckLevels(const DataSet& data, Report& report);
void CheckStages(const DataSet& data, Report& report);
void CheckLuck(const DataSet& data, Report& report);
void CheckEconomy(const DataSet& data, Report& report);
// Every sound the code or the tables name has a recipe under <dataDir>/audio that makes a clip.
void CheckSounds(const DataSet& data, const std::filesystem::path& dataDir, const Options& options,
                 Report& report);

// Where luck pick-ups come from: values that can drop at any luck, and values that drop only while the
// luck is exactly a given value.
struct LuckSources {
    std::set<int> always;
    std::map<int, std::set<int>> atLuck;
};

// Every luck value up to cap that luck pick-ups can lead to, the base included.
std::set<int> ReachableLuck(const LuckSources& sources, int cap);

}  // namespace datacheck
