#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The key/value settings store (the game keeps its profile JSON text in it), in <dataDir>/settings.json:
// one JSON object of key → string, integer or float. Values live in memory; Save() writes them
// atomically (settings.json.tmp, flush + fsync, previous file kept as settings.json.bak, rename).
//
// Loading never loses player data: a corrupt file is logged and moved aside to settings.json.corrupt
// (or .corrupt.1, .corrupt.2, ...), then settings.json.bak is tried. Corrupt means anything that is
// not a JSON object the store can read: a parse error, a number out of range, nesting deeper than
// kMaxDepth, a file larger than kMaxFileBytes (refused unread). A file that exists but cannot be read
// (no permission, I/O error, a directory in its place) is never moved or overwritten: the store runs
// on what it could read (the .bak, or nothing) in memory and Save() refuses to write.
//
// Typed reads follow the stored type: GetInt of a float or string value gives the default, GetFloat
// accepts integers, GetString only strings. Values of other JSON types found in the file are kept and
// written back untouched.
class Settings {
  public:
    // Values are strings and numbers, so real files are flat; the limits only stop hostile ones.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxFileBytes = 8u << 20;

    explicit Settings(std::filesystem::path dataDir);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path FilePath() const;  // <dataDir>/settings.json

    // Replaces the in-memory values with the stored ones. A missing file gives empty settings (or the
    // .bak if only that exists). Returns false when stored data exists but nothing of it could be
    // loaded (the store is then empty; the broken or unreadable files are kept).
    bool Load();
    // Writes atomically. False (logged) on failure, e.g. the data directory is not writable, or the
    // last Load found a file it could not read (logged once); the in-memory values are kept either way.
    bool Save();
    // The last Load left a file it could not read, or could not move a corrupt one aside: Save() will
    // not write, so that nothing there is replaced.
    bool ReadOnly() const { return readOnly_; }

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, float value);

    // The value as text whatever its type: a string as it stands, anything else as compact JSON;
    // empty when there is no such key. Lets a caller keep aside a value it cannot use.
    std::string GetRawText(std::string_view key) const;
    // The same values as the previous file (settings.json.bak) holds them, one per key in order, read
    // on demand (once) and with the same limits; empty ones where that file or key is missing or
    // unreadable. Changes nothing.
    std::vector<std::string> BackupRawTexts(const std::vector<std::string>& keys);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::vector<std::string> Keys() const;  // sorted
    // Changed since the last Load or successful Save.
    bool Dirty() const { return dirty_; }

  private:
    enum class ReadResult { Ok, Missing, Corrupt, Unreadable };
    ReadResult ReadFile(const std::filesystem::path& file,
                        std::map<std::string, nlohmann::json, std::less<>>& out);
    ReadResult ParseText(const std::filesystem::path& file, const std::string& text,
                         std::map<std::string, nlohmann::json, std::less<>>& out);
    // Moves a corrupt file aside; if it cannot, the store turns read-only so that Save never rotates
    // the broken file over a good .bak.
    void MoveAside(const std::filesystem::path& file);

    std::filesystem::path dataDir_;
    std::map<std::string, nlohmann::json, std::less<>> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool refusalLogged_ = false;
};

// The player's persistent data directory: SDL_GetPrefPath("Emberwake", "emberwake") (works without
// SDL_Init; e.g. ~/.local/share/emberwake/emberwake/ on Linux, internal storage on Android). The
// command line's --data-dir overrides it. Falls back to ./userdata (logged) if SDL cannot give one.
std::filesystem::path DefaultDataDir();

}  // namespace engine
