/*
 * Gives table tests a table manager wired to a headless engine and a content directory. Tests
 * write JSON files under Jsons, call Init on the manager themselves and read back rows or the
 * logged errors. The files must be written before Init.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/testing/Headless.h"
#include "tables/TableManager.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace tablestest {

inline std::filesystem::path MakeContentDir() {
    // mkdtemp needs the six X's at the end and overwrites them in place, hence the mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-tables-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary content directory");
    return pattern;
}

inline engine::testing::HeadlessOptions ContentAt(std::filesystem::path dir) {
    engine::testing::HeadlessOptions options;
    options.contentDir = std::move(dir);
    return options;
}

// A table manager of its own world, reading its files from `content` (a fresh temp dir unless given).
class TablesFixture : public ::testing::Test {
  protected:
    // Ownership is settled before content is moved from, and h needs the finished path; the order
    // of the fields below keeps this so.
    explicit TablesFixture(std::filesystem::path content = {})
        : ownsContent_(content.empty()),
          content_(ownsContent_ ? MakeContentDir() : std::move(content)),
          h(ContentAt(content_)) {
        context.Install(&loaders);
        Injection::Injector injector(context);
        tables.InjectFields(injector);
    }
    // The tables go before the loaders they were injected with. The error_code overload keeps a
    // failed removal from throwing out of a destructor.
    ~TablesFixture() override {
        tables.Dispose();
        loaders.Dispose();
        if (ownsContent_) {
            std::error_code ec;
            std::filesystem::remove_all(content_, ec);
        }
    }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = content_ / "Jsons" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(const std::string& name) { std::filesystem::remove(content_ / "Jsons" / (name + ".json")); }
    // The separator is empty for the first name only, so two names give {"tables": ["A", "B"]}.
    void WriteConfig(std::initializer_list<const char*> names) {
        std::string text = "{\"tables\": [";
        const char* sep = "";
        for (const char* n : names) {
            text += sep + std::string("\"") + n + "\"";
            sep = ", ";
        }
        Write("TableConfig", text + "]}");
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : h.log.Lines())
            if (line.level == engine::LogLevel::Error)
                out.push_back(line.text);
        return out;
    }

    bool ownsContent_;
    std::filesystem::path content_;
    engine::testing::Headless h;
    Game::LoaderAssetMgr loaders;
    Injection::Context context;
    Game::TableManager tables;
};

}  // namespace tablestest
