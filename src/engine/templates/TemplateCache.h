#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A parsed scene or prefab document. Shared so that a build can hold it while the cache moves on.
using TemplateDocument = std::shared_ptr<const nlohmann::json>;

// Parsed documents by file, parsed on first use. Failures are logged each time and not cached (a file
// that appears or is fixed later is read then).
class TemplateCache {
  public:
    // kind ("prefab", "scene") and documentName only label the error lines; documentName defaults to
    // the file name.
    TemplateDocument Get(const std::filesystem::path& file, std::string_view kind,
                         std::string_view documentName = {});
    void Put(const std::filesystem::path& file, TemplateDocument doc);
    bool Contains(const std::filesystem::path& file) const;
    void Clear() { docs_.clear(); }
    size_t Size() const { return docs_.size(); }

  private:
    static std::string Key(const std::filesystem::path& file);
    std::map<std::string, TemplateDocument, std::less<>> docs_;
};

}  // namespace engine
