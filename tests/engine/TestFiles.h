/*
 * Gives tests a directory of their own on disk and a way to fill it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace enginetest {

// A fresh directory under the system's temp folder; the test removes it.
inline std::filesystem::path MakeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("emberwake_") + tag + "_XXXXXX")).string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
    // a null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (!made)
        throw std::runtime_error("mkdtemp failed");
    return std::filesystem::path(made);
}

// Creates missing parent directories and replaces an existing file. Binary mode keeps line ends as
// given.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace enginetest
