/*
 * Loads a data dir into a DataSet, runs the rule families over it and collects the problems in one
 * Report. CheckDataDir hands that report to its caller, while RunCommandLine prints it and turns
 * it into an exit code. Load problems land in the same report before the rules run, and the rules
 * still run after a failed load, on whatever tables were read.
 */
#include "Checker.h"

#include <ostream>
#include <string>

#include "DataSet.h"
#include "Schema.h"

namespace datacheck {

namespace {

// Tables whose file was not read add to neither number; the old value of tables is overwritten.
std::size_t CountRows(const DataSet& data, std::size_t& tables) {
    std::size_t rows = 0;
    tables = 0;
    for (const RowClass& rc : RowClasses()) {
        if (const Table* t = data.Get(rc.name)) {
            ++tables;
            rows += t->Rows().size();
        }
    }
    return rows;
}

}  // namespace

void RunChecks(const DataSet& data, const Options& options, Report& report) {
    CheckTableList(data, options, report);
    CheckColumns(data, report);
    CheckIds(data, report);
    CheckValues(data, report);
    CheckReferences(data, report);
    CheckArt(data, report);
    CheckTexts(data, report);
    CheckArrays(data, report);
    CheckWeights(data, report);
    CheckLevels(data, report);
    CheckStages(data, report);
    CheckLuck(data, report);
    CheckEconomy(data, report);
}

Report CheckDataDir(const std::filesystem::path& dataDir, const Options& options) {
    Report report;
    const auto data = DataSet::Load(dataDir, report);
    RunChecks(*data, options, report);
    CheckSounds(*data, dataDir, options, report);
    return report;
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::filesystem::path dir;
    // An argument that starts with a dash gets the usage text, so a folder named -x has to be
    // passed as ./-x. Exit code 2 keeps misuse apart from 1, which means problems were found.
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        err << "usage: data_check [DATA_DIR]  (the folder that holds Jsons/ and BezierPathConfig.json)\n";
        return 2;
    }
    if (argc == 2) {
        dir = argv[1];
    } else {
#ifdef EMBERWAKE_SOURCE_CONTENT_DIR
        dir = EMBERWAKE_SOURCE_CONTENT_DIR;
#else
        dir = "data";
#endif
    }
    Report report;
    const auto data = DataSet::Load(dir, report);
    RunChecks(*data, Options{}, report);
    CheckSounds(*data, dir, Options{}, report);
    for (const std::string& line : report.Lines()) {
        out << line << '\n';
    }
    std::size_t tables = 0;
    const std::size_t rows = CountRows(*data, tables);
    if (!report.Empty()) {
        out << "data_check: " << report.Count() << " problem" << (report.Count() == 1 ? "" : "s") << " in "
            << dir.string() << '\n';
        return 1;
    }
    out << "data_check: " << dir.string() << ": " << tables << " tables, " << rows << " rows, "
        << data->Paths().size() << " paths, no problems\n";
    return 0;
}

}  // namespace datacheck
