/*
 * Reads named text styles from a JSON file and hands them out as shared, read-only objects. Find
 * and Names load the default file on first use; Load can also be called directly and then counts
 * as that first use. All of them work on one process-wide State, which Load and Reset empty. Texts
 * that already hold a style keep it alive through their shared_ptr, but do not switch to the newly
 * read one.
 */
#include "engine/ui/TextStyle.h"

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

struct State {
    bool loaded = false;
    std::vector<std::shared_ptr<const TextStyle>> styles;
    // The transparent std::less<> lets Find look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<const TextStyle>, std::less<>> byName;
    std::set<std::string, std::less<>> reported;
};

State& S() {
    static State state;
    return state;
}

// A missing key returns false silently, while a value that is not a colour is logged. In both
// cases `out` keeps what it had, so the defaults in TextStyle survive.
bool ReadColor(const nlohmann::json& j, const char* key, Color& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end())
        return false;
    std::optional<Color> c = it->is_string() ? ParseHexColor(it->get<std::string>()) : std::nullopt;
    if (!c) {
        Log::Error("text style " + where + ": '" + key + "' is not a colour like \"#RRGGBB\"");
        return false;
    }
    out = *c;
    return true;
}

std::optional<TextStyle> ReadStyle(const nlohmann::json& j, size_t index) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        Log::Error("text styles: entry " + std::to_string(index) + " has no name; skipped");
        return std::nullopt;
    }
    TextStyle s;
    s.name = j["name"].get<std::string>();
    ReadColor(j, "face", s.face, s.name);
    if (auto o = j.find("outline"); o != j.end() && o->is_object()) {
        ReadColor(*o, "color", s.outlineColor, s.name);
        // A negative width becomes 0 and a fractional one loses its fraction: 2.7 gives 2.
        if (auto w = o->find("width"); w != o->end() && w->is_number())
            s.outlineWidth = std::max(0, w->get<int>());
    }
    if (auto g = j.find("gradient"); g != j.end() && g->is_object()) {
        bool top = ReadColor(*g, "top", s.gradientTop, s.name);
        bool bottom = ReadColor(*g, "bottom", s.gradientBottom, s.name);
        // One colour alone is not enough: the gradient stays off unless both ends were read.
        s.gradient = top && bottom;
    }
    if (auto sh = j.find("shadow"); sh != j.end() && sh->is_object()) {
        // The colour switches the shadow on. An offset that is not a pair of numbers leaves the
        // default of {0, 3}.
        s.shadow = ReadColor(*sh, "color", s.shadowColor, s.name);
        if (auto off = sh->find("offset"); off != sh->end() && off->is_array() && off->size() == 2 &&
                                           (*off)[0].is_number() && (*off)[1].is_number())
            s.shadowOffset = {(*off)[0].get<float>(), (*off)[1].get<float>()};
    }
    if (auto b = j.find("bold"); b != j.end() && b->is_boolean())
        s.bold = b->get<bool>();
    return s;
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded)
        return;
    // Set whatever the outcome, so a file that fails to load is not tried again on each Find;
    // Reset allows another attempt.
    s.loaded = true;
    Engine* e = Engine::TryGet();
    std::filesystem::path dir = e ? e->Config().contentDir : std::filesystem::path("data");
    TextStyleLibrary::Load(dir / TextStyleLibrary::kFile);
}

}  // namespace

bool TextStyleLibrary::Load(const std::filesystem::path& file) {
    State& s = S();
    s.loaded = true;
    // The old styles go before the file is opened, so a failed load leaves the library empty.
    // Clearing `reported` lets unknown names be logged again.
    s.styles.clear();
    s.byName.clear();
    s.reported.clear();
    std::ifstream in(file);
    if (!in) {
        Log::Error("text styles: " + file.string() + " could not be opened; texts draw unstyled");
        return false;
    }
    // The false turns exceptions off; broken JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("styles") || !doc["styles"].is_array()) {
        Log::Error("text styles: " + file.string() +
                   " is not an object with a \"styles\" list; texts draw unstyled");
        return false;
    }
    size_t index = 0;
    for (const auto& entry : doc["styles"]) {
        // The index counts skipped entries too, so the logged number is the zero-based position in
        // the list.
        if (auto style = ReadStyle(entry, index++)) {
            if (s.byName.count(style->name)) {
                Log::Error("text styles: " + style->name + " is defined twice; the first is kept");
                continue;
            }
            auto shared = std::make_shared<const TextStyle>(std::move(*style));
            s.styles.push_back(shared);
            // `style` has been moved from by now, so the key comes from `shared`.
            s.byName.emplace(shared->name, shared);
        }
    }
    return true;
}

std::shared_ptr<const TextStyle> TextStyleLibrary::Find(std::string_view name) {
    EnsureLoaded();
    State& s = S();
    if (auto it = s.byName.find(name); it != s.byName.end())
        return it->second;
    // insert reports true only for a new name, which limits the log to one line per name.
    if (s.reported.insert(std::string(name)).second)
        Log::Error("text style '" + std::string(name) + "' does not exist");
    return nullptr;
}

std::vector<std::string> TextStyleLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    // Goes through the vector because the map would give the names sorted.
    for (const auto& st : S().styles)
        out.push_back(st->name);
    return out;
}

void TextStyleLibrary::Reset() {
    State& s = S();
    s.loaded = false;
    s.styles.clear();
    s.byName.clear();
    s.reported.clear();
}

}  // namespace engine
