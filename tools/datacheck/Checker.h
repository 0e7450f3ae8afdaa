#pragma once

#include <filesystem>
#include <iosfwd>

#include "Checks.h"
#include "Report.h"

namespace datacheck {

class DataSet;

void RunChecks(const DataSet& data, const Options& options, Report& report);

// Loads a data dir (Jsons/ and BezierPathConfig.json) and runs every rule family on it.
Report CheckDataDir(const std::filesystem::path& dataDir, const Options& options = {});

// The command line of data_check: "data_check [DATA_DIR]". Prints one line per problem and returns 1,
// or prints a one-line summary and returns 0. A missing argument uses the source tree's data dir.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace datacheck
