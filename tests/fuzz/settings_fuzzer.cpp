#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzLog.h"
#include "engine/storage/Settings.h"

namespace {
namespace fs = std::filesystem;

// One scratch folder for the process, emptied before each input.
const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "emberwake_settings_fuzz_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            abort();
        return fs::path(buf.data());
    }();
    return dir;
}

struct RemoveAtExit {
    ~RemoveAtExit() {
        std::error_code ec;
        fs::remove_all(ScratchDir(), ec);
    }
} removeAtExit;

}  // namespace

// The input is settings.json as the game finds it at start. Whatever it holds, Load and Save must not
// crash, and what Save writes must load again with the same keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enginefuzz::QuietCheckedLog();
    const fs::path& dir = ScratchDir();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
    std::ofstream(dir / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Settings settings(dir);
    settings.Load();
    (void)settings.GetString("UserInfo");
    (void)settings.GetInt("LastLoginOutTime");
    (void)settings.GetFloat("Volume");
    settings.SetString("UserInfo", "fuzz");
    if (!settings.Save())
        return 0;
    engine::Settings again(dir);
    if (!again.Load() || again.Keys() != settings.Keys())
        __builtin_trap();
    return 0;
}
