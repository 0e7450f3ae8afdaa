#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace datacheck {

class Report;
struct RowClass;

using Json = nlohmann::json;

// One row object of a table file. Getters follow the game's loader: a missing key reads as the
// column's default; a value of the wrong type also reads as the default here (it is reported once,
// by the column check, instead of at every use).
class Row {
  public:
    Row(const Json* object, int id, std::size_t index) : object_(object), id_(id), index_(index) {}

    int Id() const { return id_; }
    // Position in the file, 0-based.
    std::size_t Index() const { return index_; }
    const Json& Object() const { return *object_; }

    bool Has(std::string_view column) const;
    int Int(std::string_view column) const;
    float Float(std::string_view column) const;
    bool Bool(std::string_view column) const;
    std::string Text(std::string_view column) const;
    std::vector<int> Ints(std::string_view column) const;
    std::vector<float> Floats(std::string_view column) const;

  private:
    const Json* Get(std::string_view column) const;

    const Json* object_;
    int id_;
    std::size_t index_;
};

class Table {
  public:
    Table(std::string name, const RowClass* rowClass, Json document);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }
    std::string File() const { return name_ + ".json"; }
    const RowClass* Class() const { return rowClass_; }
    const std::vector<Row>& Rows() const { return rows_; }
    bool Empty() const { return rows_.empty(); }

    // The first row with this id, as the game's lookup finds it.
    const Row* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }

  private:
    friend class DataSet;

    std::string name_;
    const RowClass* rowClass_;
    Json document_;
    std::vector<Row> rows_;
    std::unordered_map<int, std::size_t> firstById_;
};

// A sampled flight path of the Bezier configuration.
struct BezierPath {
    int pathId = 0;
    std::size_t points = 0;
    std::size_t controlPoints = 0;
};

// The raw content of a data dir: the tables TableConfig.json names (and any other table file found
// beside it) and the Bezier paths. Loading reports what keeps a file from being read as the game reads it.
class DataSet {
  public:
    static std::unique_ptr<DataSet> Load(const std::filesystem::path& dataDir, Report& report);

    // A table whose file was read; none when it is missing or unreadable.
    const Table* Get(std::string_view name) const;
    const std::vector<std::string>& Listed() const { return listed_; }
    bool HasConfig() const { return hasConfig_; }

    bool HasPaths() const { return hasPaths_; }
    const std::vector<BezierPath>& Paths() const { return paths_; }
    const BezierPath* FindPath(int pathId) const;

  private:
    void LoadConfig(const std::filesystem::path& jsons, Report& report);
    void LoadTables(const std::filesystem::path& jsons, Report& report);
    void LoadTable(const std::filesystem::path& file, const RowClass& rowClass, Report& report);
    void LoadPaths(const std::filesystem::path& file, Report& report);

    bool hasConfig_ = false;
    std::vector<std::string> listed_;
    std::vector<std::size_t> listedAt_;
    std::map<std::string, std::unique_ptr<Table>, std::less<>> tables_;
    bool hasPaths_ = false;
    std::vector<BezierPath> paths_;
};

}  // namespace datacheck
