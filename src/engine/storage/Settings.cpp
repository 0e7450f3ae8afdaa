/*
 * Keeps settings as a map of JSON values in memory and stores them as one JSON object in the data
 * directory. Load fills the map from settings.json or, failing that, from its .bak copy, and sets
 * damaged files aside. The getters and setters work on the map alone, so changes reach the disk
 * only through Save, which writes a temporary file and renames it into place. If Load met a file
 * it could not read or move, readOnly_ makes Save refuse until another Load. An empty data
 * directory means memory only.
 */
#include "engine/storage/Settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/JsonDepth.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Must be called right after the failed call, before another one can overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Uses += because / would start a new path component: settings.json becomes settings.json.bak.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// Removes the "[json.exception.parse_error.101] parse error at " noise from nlohmann's message.
std::string ShortParseMessage(const char* what) {
    std::string m = what;
    if (size_t close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        m = m.substr(close + 2);
    constexpr std::string_view kPrefix = "parse error at ";
    if (m.rfind(kPrefix, 0) == 0)
        m = m.substr(kPrefix.size());
    return m;
}

// write may take only part of the data, so the loop goes on from where it stopped and repeats a
// call broken off by a signal. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the directory, so the directory needs its own fsync to survive a power
// loss. Failure is ignored, as the new file is already in place.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

struct FileBytes {
    enum class Status { Ok, Missing, Unreadable, TooLarge } status = Status::Ok;
    std::string text;
    std::string why;  // Unreadable: the system's reason
    uintmax_t size = 0;
};

// Reads at most `limit` bytes. Only a file that is not there counts as missing: every other failure
// is Unreadable, so that the caller never mistakes a file it could not open for a first run.
FileBytes ReadCapped(const fs::path& file, size_t limit) {
    FileBytes r;
    // Non-blocking, so that a pipe put in the file's place cannot stall the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that part of the path is not a directory, so the file cannot exist either.
        r.status =
            errno == ENOENT || errno == ENOTDIR ? FileBytes::Status::Missing : FileBytes::Status::Unreadable;
        r.why = ErrnoText();
        return r;
    }
    struct stat st {};
    // The open descriptor is checked rather than the path, so the file tested is the one that gets
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = FileBytes::Status::Unreadable;
        r.why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        ::close(fd);
        return r;
    }
    r.size = static_cast<uintmax_t>(st.st_size);
    // Checked before the buffer is sized, so a huge file costs no memory.
    if (r.size > limit) {
        r.status = FileBytes::Status::TooLarge;
        ::close(fd);
        return r;
    }
    r.text.resize(static_cast<size_t>(r.size));
    size_t got = 0;
    char spill[1];  // one byte past the limit tells a file that grew while being read
    while (true) {
        // Once the buffer is full, reads go to spill, so the end is confirmed by a read of 0 bytes
        // and not assumed from the size.
        char* dst = got < r.text.size() ? r.text.data() + got : spill;
        size_t room = got < r.text.size() ? r.text.size() - got : sizeof spill;
        ssize_t n = ::read(fd, dst, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.status = FileBytes::Status::Unreadable;
            r.why = ErrnoText();
            break;
        }
        if (n == 0)
            break;
        if (dst == spill) {
            r.status = FileBytes::Status::TooLarge;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts the unused tail if the file shrank after its size was taken.
    r.text.resize(got);
    return r;
}

// A short name for a JSON type in log lines.
const char* TypeName(const nlohmann::json& v) {
    // The last branch is right only because the caller has already ruled out strings and numbers.
    return v.is_object() ? "an object" : v.is_array() ? "an array" : v.is_boolean() ? "a boolean" : "null";
}

}  // namespace

Settings::Settings(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

fs::path Settings::FilePath() const {
    return dataDir_ / "settings.json";
}

// out is emptied first and filled only on Ok, so a failed read leaves nothing of an earlier one. A
// file that is too large counts as Corrupt, which makes Load move it aside.
Settings::ReadResult Settings::ReadFile(const fs::path& file,
                                        std::map<std::string, nlohmann::json, std::less<>>& out) {
    out.clear();
    FileBytes bytes = ReadCapped(file, kMaxFileBytes);
    switch (bytes.status) {
        case FileBytes::Status::Missing:
            return ReadResult::Missing;
        case FileBytes::Status::Unreadable:
            Log::Error("settings: " + file.string() + " exists but cannot be read: " + bytes.why);
            return ReadResult::Unreadable;
        case FileBytes::Status::TooLarge:
            // The shift turns bytes into units of 1048576: 3145728 >> 20 is 3.
            Log::Error("settings: " + file.string() + " is corrupt: larger than " +
                       std::to_string(kMaxFileBytes >> 20) + " MB (" + std::to_string(bytes.size) +
                       " bytes); not read");
            return ReadResult::Corrupt;
        case FileBytes::Status::Ok:
            break;
    }
    return ParseText(file, bytes.text, out);
}

Settings::ReadResult Settings::ParseText(const fs::path& file, const std::string& text,
                                         std::map<std::string, nlohmann::json, std::less<>>& out) {
    const std::string corrupt = "settings: " + file.string() + " is corrupt: ";
    // Depth is measured on the raw text, so a deeply nested file is refused before a document is
    // built from it.
    if (JsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        Log::Error(corrupt + "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return ReadResult::Corrupt;
    }
    nlohmann::json doc;
    try {
        // An empty file ends here as well, since empty text is not valid JSON, and so counts as
        // corrupt.
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(corrupt + "parse error at byte " + std::to_string(e.byte) + ": " +
                   ShortParseMessage(e.what()));
        return ReadResult::Corrupt;
    } catch (const std::exception& e) {  // e.g. a number too large for a double
        Log::Error(corrupt + ShortParseMessage(e.what()));
        return ReadResult::Corrupt;
    } catch (...) {
        Log::Error(corrupt + "it cannot be read as JSON");
        return ReadResult::Corrupt;
    }
    if (!doc.is_object()) {
        Log::Error(corrupt + "the top level is not a JSON object");
        return ReadResult::Corrupt;
    }
    std::string odd;
    // Odd values stay in the map, so the next Save writes them back. The typed getters return
    // their default for them, while GetRawText still shows them.
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string() && !value.is_number())
            odd += (odd.empty() ? "" : ", ") + key + " (" + TypeName(value) + ")";
        out.emplace(key, std::move(value));
    }
    if (!odd.empty())
        Log::Warning("settings: " + file.string() + ": values that are not strings or numbers are kept as " +
                     "they are: " + odd);
    return ReadResult::Ok;
}

// Takes the first free name: .corrupt, then .corrupt.1, .corrupt.2 and so on. If the rename fails,
// readOnly_ keeps Save from replacing the file that is still there.
void Settings::MoveAside(const fs::path& file) {
    fs::path target = WithSuffix(file, ".corrupt");
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec) && i < 1000; ++i)
        target = WithSuffix(file, ".corrupt." + std::to_string(i));
    fs::rename(file, target, ec);
    if (ec) {
        readOnly_ = true;
        Log::Error("settings: cannot move " + file.string() + " aside to " + target.filename().string() +
                   ": " + ec.message() + "; it is left in place and settings are not saved");
    } else
        Log::Error("settings: the corrupt file was kept as " + target.string());
}

// Returns false only if neither file gave settings and at least one of them was there; two missing
// files are a normal first run. The result does not tell whether saving is possible: an unreadable
// settings.json with a good .bak gives true, with readOnly_ set.
bool Settings::Load() {
    // All state is reset, so unsaved changes are lost and an earlier refusal to save is judged
    // anew.
    values_.clear();
    dirty_ = false;
    readOnly_ = false;
    refusalLogged_ = false;
    if (dataDir_.empty())
        return true;  // in-memory only

    const fs::path main = FilePath();
    const fs::path bak = WithSuffix(main, ".bak");
    std::map<std::string, nlohmann::json, std::less<>> read;

    ReadResult r = ReadFile(main, read);
    if (r == ReadResult::Ok) {
        values_ = std::move(read);
        return true;
    }
    if (r == ReadResult::Corrupt)
        MoveAside(main);
    if (r == ReadResult::Unreadable) {
        readOnly_ = true;
        Log::Error("settings: " + main.string() +
                   " is left untouched; settings are kept in memory only and not saved");
    }

    ReadResult rb = ReadFile(bak, read);
    // The backup is protected too, because saving replaces it in time.
    if (rb == ReadResult::Unreadable)
        readOnly_ = true;
    if (rb == ReadResult::Ok) {
        values_ = std::move(read);
        // The values came from the backup, so settings.json does not hold them until the next
        // Save.
        dirty_ = true;
        const char* how = r == ReadResult::Corrupt      ? "restored"
                          : r == ReadResult::Unreadable ? "running on a copy in memory"
                                                        : "settings.json is missing; restored";
        Log::Warning("settings: " + std::string(how) + " from " + bak.string() + " (" +
                     std::to_string(values_.size()) + " keys)");
        return true;
    }
    if (rb == ReadResult::Corrupt)
        MoveAside(bak);
    if (r != ReadResult::Missing || rb != ReadResult::Missing) {
        Log::Error("settings: no readable settings in " + dataDir_.string() + "; starting empty");
        return false;
    }
    return true;  // first run: nothing stored yet
}

// Returns true only once the new file has replaced the old one. On each failure dirty_ keeps its
// value and settings.json stays as it was.
bool Settings::Save() {
    if (dataDir_.empty()) {
        // This warning comes once per process, whereas the refusal below is logged once per Load.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("settings: no data directory; settings are kept in memory only");
        }
        return false;
    }
    if (readOnly_) {
        if (!refusalLogged_) {
            refusalLogged_ = true;
            Log::Error("settings: not saving: " + FilePath().string() +
                       " could not be read or moved aside at load and is left as it is");
        }
        return false;
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // The directory test decides, not the error code of the line above.
    if (!fs::is_directory(dataDir_, ec)) {
        Log::Error("settings: cannot save: data directory " + dataDir_.string() + " cannot be created");
        return false;
    }

    // Starts as an object, so an empty map is written as {} and not as null, which ParseText would
    // reject.
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_)
        doc[key] = value;
    // Compact: indentation would grow with the square of any nesting a value carries.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // Without this check, a file could be written that the next Load would treat as corrupt.
    if (text.size() > kMaxFileBytes) {
        Log::Error("settings: cannot save: " + std::to_string(text.size()) + " bytes is more than the " +
                   std::to_string(kMaxFileBytes >> 20) + " MB a load accepts");
        return false;
    }

    const fs::path main = FilePath();
    const fs::path tmp = WithSuffix(main, ".tmp");
    const fs::path bak = WithSuffix(main, ".bak");

    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the file in one step. O_TRUNC clears what an interrupted save left behind.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("settings: cannot save: cannot write " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, text);
    // Kept now, because the close below may change errno.
    std::string why = ok ? "" : ErrnoText();
    // The data must be on disk before the rename; otherwise a crash could leave the new name on an
    // empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = ErrnoText();
    }
    // close comes first in the condition, so it runs after a failed write too, and its error does
    // not hide the earlier one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Log::Error("settings: cannot save: writing " + tmp.string() + " failed: " + why);
        fs::remove(tmp, ec);
        return false;
    }

    // Keep the previous file as .bak. A hard link keeps settings.json in place until the rename below,
    // so there is never a moment without it.
    if (fs::exists(main, ec)) {
        // A hard link cannot be made over an existing name, so the old backup goes first. After a
        // restore there is no settings.json, this block is skipped and the good .bak stays.
        fs::remove(bak, ec);
        fs::create_hard_link(main, bak, ec);
        // Some file systems have no hard links, so a plain copy is tried next. Failing to keep a
        // backup is logged but does not stop the save.
        if (ec) {
            fs::copy_file(main, bak, fs::copy_options::overwrite_existing, ec);
            if (ec)
                Log::Warning("settings: cannot keep " + bak.string() + ": " + ec.message());
        }
    }
    // Only the name settings.json moves to the new file; a linked .bak still leads to the old
    // contents.
    fs::rename(tmp, main, ec);
    if (ec) {
        Log::Error("settings: cannot save: cannot replace " + main.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    SyncDirectory(dataDir_);
    dirty_ = false;
    return true;
}

namespace {

// Strings come without quotes, the rest as JSON, so the number 5 and the string "5" both give 5.
// The replace handler puts a substitute character for invalid UTF-8, where the default one would
// throw.
std::string RawText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// A missing key gives an empty text; HasKey tells whether a key is stored.
std::string Settings::GetRawText(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : RawText(it->second);
}

// Reads .bak anew on each call and leaves the current values alone. The result has one entry per
// key in the same order, empty where the key or the whole backup is not available.
std::vector<std::string> Settings::BackupRawTexts(const std::vector<std::string>& keys) {
    std::vector<std::string> texts(keys.size());
    std::map<std::string, nlohmann::json, std::less<>> read;
    if (dataDir_.empty() || ReadFile(WithSuffix(FilePath(), ".bak"), read) != ReadResult::Ok)
        return texts;
    for (size_t i = 0; i < keys.size(); ++i)
        if (auto it = read.find(keys[i]); it != read.end())
            texts[i] = RawText(it->second);
    return texts;
}

// There is no conversion: a stored number gives the default.
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is_string())
        return std::string(defaultValue);
    return it->second.get<std::string>();
}

int64_t Settings::GetInt64(std::string_view key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is_number_integer())
        return defaultValue;
    // The parser keeps large positive integers as unsigned. 9223372036854775808 is one above the
    // int64_t maximum, so it gives the default instead of turning negative.
    if (it->second.is_number_unsigned() &&
        it->second.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return defaultValue;
    return it->second.get<int64_t>();
}

// A value outside the range of int gives the default instead of being cut down: 3000000000 does
// not fit a 32-bit int.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is_number_integer())
        return defaultValue;
    int64_t v = GetInt64(key, defaultValue);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(v);
}

// Integers are accepted too, so a stored 3 reads as 3.0.
float Settings::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is_number())
        return defaultValue;
    return static_cast<float>(it->second.get<double>());
}

// Replaces the old value whatever its type, so a getter of the former type then returns its
// default.
void Settings::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

// Stored in the same form as SetInt64 uses, so either integer getter can read it.
void Settings::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = static_cast<int64_t>(value);
    dirty_ = true;
}

void Settings::SetInt64(std::string_view key, int64_t value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
    // Store the double nearest to the float's shortest text, so the file reads "0.1", not
    // "0.10000000149011612", and reads back as the same float.
    double stored = value;
    if (std::isfinite(value)) {
        char buf[32];
        // If either conversion fails, stored keeps the directly widened value. The shortest text
        // of a float is well under 32 characters.
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        if (res.ec == std::errc())
            std::from_chars(buf, res.ptr, stored);
    } else {
        stored = 0.0;  // JSON has no NaN or infinity
        Log::Warning("settings: " + std::string(key) + ": non-finite float stored as 0");
    }
    values_[std::string(key)] = stored;
    dirty_ = true;
}

// True for values of other types too, such as null, for which the typed getters return their
// default.
bool Settings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Deleting an absent key leaves dirty_ alone.
void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Settings::DeleteAll() {
    // Must come before the clear, which would make the map look empty in any case. The file keeps
    // its contents until the next Save.
    if (!values_.empty())
        dirty_ = true;
    values_.clear();
}

// The keys come in sorted order, because the map is ordered.
std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, v] : values_)
        out.push_back(k);
    return out;
}

// The string from SDL belongs to the caller, so it is copied into the path and then released with
// SDL_free. Without it, the fallback depends on the working directory at the time of the call.
fs::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Emberwake", "emberwake")) {
        fs::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    fs::path fallback = fs::current_path() / "userdata";
    Log::Warning(std::string("no persistent data directory from SDL (") + SDL_GetError() + "); using " +
                 fallback.string());
    return fallback;
}

}  // namespace engine
