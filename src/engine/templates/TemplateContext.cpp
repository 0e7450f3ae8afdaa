#include "engine/templates/TemplateContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"

namespace engine {
namespace {

SceneObject* Walk(SceneObject* from, std::string_view path) {
    SceneObject* cur = from;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        SceneObject* next = nullptr;
        for (auto& ch : cur->Children())
            if (!ch->IsDestroyed() && ch->Name() == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return cur;
}

}  // namespace

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

TemplateContext::TemplateContext(std::string kind, std::string documentName)
    : kind_(std::move(kind)), documentName_(std::move(documentName)) {}

SceneObject* TemplateContext::TryFindObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (prefab_)
        return roots_.empty() ? nullptr : Walk(roots_.front(), path);
    if (path.empty())
        return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Top-level objects may share a name: the first one that has the rest of the path wins.
    for (SceneObject* root : roots_)
        if (root && !root->IsDestroyed() && root->Name() == first)
            if (SceneObject* hit = Walk(root, rest))
                return hit;
    return nullptr;
}

SceneObject* TemplateContext::FindObject(std::string_view path) {
    SceneObject* o = TryFindObject(path);
    if (!o)
        Error("reference '" + std::string(path) + "' names no node of this document");
    return o;
}

void TemplateContext::MissingComponent(std::string_view path, const std::type_info& type) {
    Error("reference '" + std::string(path) + "': the node has no " + TypeDisplayName(type) + " component");
}

std::string TemplateContext::Prefix() const {
    std::string p = Label() + ": ";
    if (!currentPath_.empty())
        p += "node " + currentPath_ + ": ";
    if (!currentType_.empty())
        p += "component " + currentType_ + ": ";
    return p;
}

void TemplateContext::Error(std::string_view message) {
    ++errors_;
    Log::Error(Prefix() + std::string(message));
}

void TemplateContext::Warning(std::string_view message) {
    Log::Warning(Prefix() + std::string(message));
}

void TemplateContext::SetCurrent(SceneObject* object, const nlohmann::json* node, std::string path,
                                 std::string type) {
    current_ = object;
    currentNode_ = node;
    currentPath_ = std::move(path);
    currentType_ = std::move(type);
}

void TemplateContext::RunAfterBuild() {
    // Callbacks may add more; index loop.
    for (size_t i = 0; i < afterBuild_.size(); ++i) {
        Deferred d = afterBuild_[i];
        SetCurrent(d.object, d.node, d.path, d.type);
        try {
            d.fn();
        } catch (const std::exception& e) {
            Error(std::string("after-build step failed: ") + e.what());
        } catch (...) {
            Error("after-build step failed");
        }
    }
    afterBuild_.clear();
    SetCurrent(nullptr, nullptr, {}, {});
}

}  // namespace engine
