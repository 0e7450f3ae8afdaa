#include "engine/templates/TemplateCache.h"

#include "engine/templates/TemplateBuilder.h"

namespace engine {

std::string TemplateCache::Key(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

TemplateDocument TemplateCache::Get(const std::filesystem::path& file, std::string_view kind,
                                    std::string_view documentName) {
    std::string key = Key(file);
    if (auto it = docs_.find(key); it != docs_.end())
        return it->second;
    TemplateDocument doc = TemplateBuilder::ParseFile(file, kind, documentName);
    if (doc)
        docs_.emplace(std::move(key), doc);
    return doc;
}

void TemplateCache::Put(const std::filesystem::path& file, TemplateDocument doc) {
    if (doc)
        docs_[Key(file)] = std::move(doc);
    else
        docs_.erase(Key(file));
}

bool TemplateCache::Contains(const std::filesystem::path& file) const {
    return docs_.find(Key(file)) != docs_.end();
}

}  // namespace engine
