#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../fuzz/TableFuzzInput.h"

namespace {

// Every seed and every input the fuzzer ever crashed on goes through the same path in the ordinary
// test build, under the sanitizers of the ci preset.
TEST(FuzzCorpus, EveryKeptInputReadsWithoutHarm) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EMBERWAKE_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        tablesfuzz::Exercise(text.str());
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
