#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

// Handed to every property reader while a scene or prefab document is built. Every object of the
// document and every component exists before the first reader runs, so a reader may resolve a
// reference to any other node (and take a pointer to any component) whatever their order in the file.
// Errors name the document, the node and the component type.
//
// Paths are names separated by "/":
//   - scene documents: from a top-level object, e.g. "Canvas/StartPanel/StartBtn";
//   - prefab documents: from the prefab root (its children), e.g. "Panel/CloseBtn"; "" is the root.
class TemplateContext {
  public:
    // kind: "scene" or "prefab"; documentName: the file name, e.g. "Start.json".
    TemplateContext(std::string kind, std::string documentName);

    const std::string& Kind() const { return kind_; }
    const std::string& DocumentName() const { return documentName_; }
    // "scene Start.json"
    std::string Label() const { return kind_ + " " + documentName_; }

    // The object whose component is being read, its path in the document and the component's type.
    SceneObject* CurrentObject() const { return current_; }
    const std::string& CurrentPath() const { return currentPath_; }
    const std::string& CurrentType() const { return currentType_; }
    // The JSON node of the current object (keys the builder does not know are passed through here).
    const nlohmann::json* CurrentNode() const { return currentNode_; }

    // A node of this document by path; logs an error naming the document and the reader when missing.
    SceneObject* FindObject(std::string_view path);
    // The same without the error line (for optional references).
    SceneObject* TryFindObject(std::string_view path) const;

    // The first component of type T on the node at `path`; an error is logged when the node or the
    // component is missing.
    template <class T>
    T* FindComponent(std::string_view path) {
        SceneObject* o = FindObject(path);
        if (!o)
            return nullptr;
        T* c = o->GetComponent<T>();
        if (!c)
            MissingComponent(path, typeid(T));
        return c;
    }
    template <class T>
    T* TryFindComponent(std::string_view path) const {
        SceneObject* o = TryFindObject(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // "<kind> <document>: node <path>: component <type>: <message>"
    void Error(std::string_view message);
    void Warning(std::string_view message);
    int ErrorCount() const { return errors_; }

    // Runs once every property of the document was read, before any Awake (for readers that need the
    // read values of other components, not only their addresses).
    // Errors logged from it still name the node and component that asked for it.
    void AfterBuild(std::function<void()> fn) {
        afterBuild_.push_back({std::move(fn), current_, currentNode_, currentPath_, currentType_});
    }

    // Top-level objects of the document (the scene roots, or the one prefab root).
    const std::vector<SceneObject*>& Roots() const { return roots_; }

  private:
    friend class TemplateBuilder;

    std::string Prefix() const;
    void MissingComponent(std::string_view path, const std::type_info& type);
    void SetCurrent(SceneObject* object, const nlohmann::json* node, std::string path, std::string type);
    void RunAfterBuild();

    std::string kind_;
    std::string documentName_;
    std::vector<SceneObject*> roots_;
    bool prefab_ = false;  // paths start below the single root
    SceneObject* current_ = nullptr;
    const nlohmann::json* currentNode_ = nullptr;
    std::string currentPath_;
    std::string currentType_;
    struct Deferred {
        std::function<void()> fn;
        SceneObject* object;
        const nlohmann::json* node;
        std::string path;
        std::string type;
    };
    std::vector<Deferred> afterBuild_;
    int errors_ = 0;
};

// Readable name of a C++ type, for logs ("engine::Camera").
std::string TypeDisplayName(const std::type_info& type);

}  // namespace engine
