/*
 * Turns the JSON files of a data dir into tables of rows and a list of path sizes, and reports
 * what cannot be read on the way. Load runs its steps in a fixed order: LoadConfig fills the list
 * of expected tables, LoadTables compares the files on disk with that list and builds the tables,
 * and LoadPaths reads the Bezier file. Rows point into the JSON document their Table owns, so a
 * Row is good only as long as the DataSet lives.
 */
#include "DataSet.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Report.h"
#include "Schema.h"

namespace datacheck {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kConfigFile = "TableConfig.json";
constexpr std::string_view kPathsFile = "BezierPathConfig.json";

// Clamps before the cast, since converting an out-of-range double to int is undefined: 3e9 becomes
// 2147483647. Fractions are cut toward zero, so 2.9 reads as 2 and -2.9 as -2. Strings, booleans,
// null, arrays and objects read as 0.
int ToInt(const Json& v) {
    if (v.is_number_integer()) {
        const auto wide = v.get<long long>();
        return static_cast<int>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return static_cast<int>(std::clamp<double>(d, INT32_MIN, INT32_MAX));
    }
    return 0;
}

// An empty file still counts as read and gives an empty text, so ParseFile reports it as invalid
// JSON and not as unreadable.
bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Parses a whole file; on failure reports the parser's reason against the file and returns false.
bool ParseFile(const fs::path& file, Json& document, Report& report) {
    const std::string name = file.filename().string();
    std::string text;
    if (!ReadText(file, text)) {
        report.Add(name, "-", "-", "cannot be read");
        return false;
    }
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        report.Add(name, "-", "-", std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    return true;
}

bool IsNumber3(const Json& point) {
    if (!point.is_object()) {
        return false;
    }
    for (const char* axis : {"x", "y", "z"}) {
        auto it = point.find(axis);
        if (it == point.end() || !it->is_number()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Null means the key is missing. A key whose value is JSON null still yields a pointer, so Has is
// true for it while the typed getters fall back to their defaults.
const Json* Row::Get(std::string_view column) const {
    auto it = object_->find(column);
    return it == object_->end() ? nullptr : &*it;
}

bool Row::Has(std::string_view column) const {
    return Get(column) != nullptr;
}

int Row::Int(std::string_view column) const {
    const Json* v = Get(column);
    return v ? ToInt(*v) : 0;
}

float Row::Float(std::string_view column) const {
    const Json* v = Get(column);
    return v && v->is_number() ? v->get<float>() : 0.0f;
}

bool Row::Bool(std::string_view column) const {
    const Json* v = Get(column);
    return v && v->is_boolean() && v->get<bool>();
}

std::string Row::Text(std::string_view column) const {
    const Json* v = Get(column);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// An element that is no number becomes 0 instead of being dropped, so positions match the file:
// [5, "x", 7] gives 5, 0, 7. A missing column or a value that is no array gives an empty list.
std::vector<int> Row::Ints(std::string_view column) const {
    std::vector<int> out;
    const Json* v = Get(column);
    if (v && v->is_array()) {
        for (const Json& e : *v) {
            out.push_back(ToInt(e));
        }
    }
    return out;
}

std::vector<float> Row::Floats(std::string_view column) const {
    std::vector<float> out;
    const Json* v = Get(column);
    if (v && v->is_array()) {
        for (const Json& e : *v) {
            out.push_back(e.is_number() ? e.get<float>() : 0.0f);
        }
    }
    return out;
}

Table::Table(std::string name, const RowClass* rowClass, Json document)
    : name_(std::move(name)), rowClass_(rowClass), document_(std::move(document)) {}

const Row* Table::Find(int id) const {
    auto it = firstById_.find(id);
    return it == firstById_.end() ? nullptr : &rows_[it->second];
}

// The result is not null even when nothing could be read; callers dereference it without a check.
// Without the Jsons folder the Bezier file is not tried either.
std::unique_ptr<DataSet> DataSet::Load(const fs::path& dataDir, Report& report) {
    auto data = std::make_unique<DataSet>();
    const fs::path jsons = dataDir / "Jsons";
    std::error_code ec;
    if (!fs::is_directory(jsons, ec)) {
        report.Add("Jsons", "-", "-", "no table folder at " + jsons.string());
        return data;
    }
    data->LoadConfig(jsons, report);
    data->LoadTables(jsons, report);
    data->LoadPaths(dataDir / kPathsFile, report);
    return data;
}

void DataSet::LoadConfig(const fs::path& jsons, Report& report) {
    const std::string file(kConfigFile);
    const fs::path path = jsons / kConfigFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        report.Add(file, "-", "tables", "file missing (the game loads no table)");
        return;
    }
    Json document;
    if (!ParseFile(path, document, report)) {
        return;
    }
    auto it = document.is_object() ? document.find("tables") : document.end();
    if (it == document.end() || !it->is_array()) {
        report.Add(file, "-", "tables",
                   "expected an object with an array \"tables\" (the game loads no table)");
        return;
    }
    // Set before the entries are checked, so a list with bad entries still counts as a config.
    // While it is false, LoadTables skips its not-listed check, and a missing config is not
    // reported again for every table file.
    hasConfig_ = true;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        const std::string column = "tables[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            report.Add(file, "-", column, "expected a row class name");
            continue;
        }
        const std::string name = entry.get<std::string>();
        if (!FindRowClass(name)) {
            report.Add(file, "-", column,
                       "\"" + name + "\" names no row class (the game stops loading here)");
            continue;
        }
        if (!seen.insert(name).second) {
            report.Add(file, "-", column, name + " is listed twice");
            continue;
        }
        // Keeps the array position next to the name, because skipped entries shift the two apart.
        // With entries A, 5, B, where A and B name row classes, listedAt_ is 0, 2, so a missing
        // B.json is reported at tables[2].
        listed_.push_back(name);
        listedAt_.push_back(i);
    }
}

void DataSet::LoadTables(const fs::path& jsons, Report& report) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(jsons, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json" &&
            entry.path().filename() != kConfigFile) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes problems come up in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    std::set<std::string> present;
    for (const fs::path& file : files) {
        const std::string stem = file.stem().string();
        const RowClass* rowClass = FindRowClass(stem);
        if (!rowClass) {
            report.Add(file.filename().string(), "-", "-", "names no row class (the game never reads it)");
            continue;
        }
        // Recorded before the file is parsed, so a file that exists but is malformed is not also
        // reported as nonexistent below.
        present.insert(stem);
        if (hasConfig_ && std::find(listed_.begin(), listed_.end(), stem) == listed_.end()) {
            report.Add(file.filename().string(), "-", "-",
                       "not listed in TableConfig.json (the game never loads it)");
        }
        LoadTable(file, *rowClass, report);
    }
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        if (!present.count(listed_[i])) {
            report.Add(std::string(kConfigFile), "-", "tables[" + std::to_string(listedAt_[i]) + "]",
                       listed_[i] + ".json does not exist (the game stops loading there)");
        }
    }
}

// Leaves without a Table when the file cannot be used; Get then returns null, and ForRows and
// Lacks stay quiet. A missing array key is different: the table is kept with no rows, so Lacks is
// true for every id.
void DataSet::LoadTable(const fs::path& path, const RowClass& rowClass, Report& report) {
    const std::string file = path.filename().string();
    Json document;
    if (!ParseFile(path, document, report)) {
        return;
    }
    const std::string key = ArrayKey(rowClass.name);
    if (!document.is_object()) {
        report.Add(file, "-", "-",
                   "expected an object with the key \"" + key + "\" (the game cannot read it)");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != key) {
            report.Add(file, "-", it.key(),
                       "unknown key, ignored by the game (the rows belong under \"" + key + "\")");
        }
    }
    auto found = document.find(key);
    if (found == document.end()) {
        report.Add(file, "-", key, "missing (the table loads empty)");
    } else if (!found->is_array()) {
        report.Add(file, "-", key, "expected an array of rows (the game cannot read it)");
        return;
    } else {
        // Checked in full before a Table is built, because one bad element discards the whole
        // table and the row loop further down relies on objects.
        for (std::size_t i = 0; i < found->size(); ++i) {
            if (!(*found)[i].is_object()) {
                report.Add(file, "-", key + "[" + std::to_string(i) + "]",
                           "expected a row object (the game cannot read the table)");
                return;
            }
        }
    }
    auto table = std::make_unique<Table>(std::string(rowClass.name), &rowClass, std::move(document));
    // Rows point into the table's own document, which stays where it is from here on.
    auto rows = table->document_.find(key);
    if (rows != table->document_.end()) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Json& object = (*rows)[i];
            auto id = object.find("Id");
            if (id == object.end()) {
                report.Add(file, "0", "Id",
                           "missing (row " + std::to_string(i + 1) + " of the file gets id 0)");
            }
            // Each element adds exactly one row, so position i in the file is also its index in
            // rows_, which firstById_ relies on.
            table->rows_.emplace_back(&object, id == object.end() ? 0 : ToInt(*id), i);
            // emplace does not overwrite, so the first row wins: with id 7 at positions 0 and 3,
            // Find(7) gives position 0. The later row stays in rows_ and is still seen by loops
            // over Rows().
            table->firstById_.emplace(table->rows_.back().Id(), i);
        }
    }
    tables_.emplace(table->Name(), std::move(table));
}

void DataSet::LoadPaths(const fs::path& path, Report& report) {
    const std::string file(kPathsFile);
    std::error_code ec;
    // An absent file is not reported here; HasPaths() just stays false.
    if (!fs::exists(path, ec)) {
        return;
    }
    Json document;
    if (!ParseFile(path, document, report)) {
        return;
    }
    auto list = document.is_object() ? document.find("Paths") : document.end();
    if (list == document.end() || !list->is_array()) {
        report.Add(file, "-", "Paths", "expected an object with an array \"Paths\" (the game reads no path)");
        return;
    }
    hasPaths_ = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            report.Add(file, "-", "Paths[" + std::to_string(i) + "]", "expected a path object");
            continue;
        }
        // A path with a bad PathId is kept under id 0, and a missing point list leaves its count
        // at 0.
        BezierPath path;
        auto id = item.find("PathId");
        if (id == item.end() || !id->is_number_integer()) {
            report.Add(file, "-", "Paths[" + std::to_string(i) + "].PathId", "expected a whole number");
        } else {
            path.pathId = ToInt(*id);
        }
        const std::string rowId = std::to_string(path.pathId);
        for (const char* key : {"PathPoint", "CtrlPoint"}) {
            auto points = item.find(key);
            if (points == item.end()) {
                report.Add(file, rowId, key, "missing");
                continue;
            }
            if (!points->is_array()) {
                report.Add(file, rowId, key, "expected an array of points");
                continue;
            }
            // A malformed point is reported but still counted, as the count comes from the array
            // size: four entries with one bad give 4.
            for (std::size_t p = 0; p < points->size(); ++p) {
                if (!IsNumber3((*points)[p])) {
                    report.Add(file, rowId, std::string(key) + "[" + std::to_string(p) + "]",
                               "expected an object with the numbers x, y and z");
                }
            }
            (std::string_view(key) == "PathPoint" ? path.points : path.controlPoints) = points->size();
        }
        paths_.push_back(path);
    }
}

const Table* DataSet::Get(std::string_view name) const {
    // A rule that names a table no row class has is a typo in the rule, not in the data.
    if (!FindRowClass(name)) {
        throw std::logic_error("data_check: no row class " + std::string(name));
    }
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : it->second.get();
}

// With a repeated PathId the first path in the file wins. The pointer refers into paths_, which
// does not change after Load.
const BezierPath* DataSet::FindPath(int pathId) const {
    for (const BezierPath& p : paths_) {
        if (p.pathId == pathId) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace datacheck
