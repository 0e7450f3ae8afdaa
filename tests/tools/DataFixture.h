#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "datacheck/Checker.h"
#include "datacheck/Schema.h"

namespace toolstest {

using Json = nlohmann::json;

// A data dir in a temp folder holding only the tables a test writes. TableConfig.json lists exactly
// those tables unless the test writes its own.
class DataFixture {
  public:
    DataFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "emberwake_datacheck_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir_ = buf.data();
        std::filesystem::create_directories(dir_ / "Jsons");
    }
    ~DataFixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    DataFixture(const DataFixture&) = delete;
    DataFixture& operator=(const DataFixture&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

    // Writes a table file with these rows and lists it.
    void Table(const std::string& rowClass, Json rows) {
        Json doc;
        doc[datacheck::ArrayKey(rowClass)] = std::move(rows);
        Write("Jsons/" + rowClass + ".json", doc.dump(1));
        if (std::find(listed_.begin(), listed_.end(), rowClass) == listed_.end()) {
            listed_.push_back(rowClass);
        }
    }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }

    // Stops writing TableConfig.json from the written tables; the test supplies its own (or none).
    void OwnConfig() { ownConfig_ = true; }

    std::vector<std::string> Check(bool requireEveryTable = false) {
        if (!ownConfig_) {
            Write("Jsons/TableConfig.json", Json{{"tables", listed_}}.dump());
        }
        datacheck::Options options;
        options.requireEveryTable = requireEveryTable;
        return datacheck::CheckDataDir(dir_, options).Lines();
    }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> listed_;
    bool ownConfig_ = false;
};

}  // namespace toolstest
