#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateCache.h"

namespace engine {

class ComponentRegistry;
class Scene;
class SceneObject;
class TemplateContext;

// Builds scene and prefab documents (JSON node trees, schema in data/scenes/README.md) into scene
// objects. A build runs inside a SceneObject::BuildScope:
//   pass 1: every object (name, active, layer, tag, transform, children), depth first;
//   pass 2: every component (unknown type: error logged, node kept without it), then every property
//           reader in the same order (a throwing reader: logged, the component keeps its defaults);
//   then the context's AfterBuild callbacks; then, when the outermost scope closes, Awake/OnEnable of
//   every component in creation order.
// Errors never abort a build: what can be built is built, and each problem is one error line naming
// the document ("scene Start.json: node Canvas/StartBtn: unknown component type 'Buton' ...").
class TemplateBuilder {
  public:
    explicit TemplateBuilder(ComponentRegistry& registry);

    // Deeper documents are refused unread: real scenes and prefabs nest less than 20 levels.
    static constexpr int kMaxDepth = 256;

    // Reads and parses a document; on failure logs "<kind> <name>: parse error at byte N: ..." (or the
    // read error, or why it cannot be read) and returns null; it never throws. documentName defaults to
    // the file name.
    static TemplateDocument ParseFile(const std::filesystem::path& file, std::string_view kind,
                                      std::string_view documentName = {});
    static TemplateDocument ParseText(std::string_view text, std::string_view kind,
                                      std::string_view documentName);

    // {"name": ..., "objects": [node, ...]}: false (logged) if the document is not of that shape.
    static bool IsSceneDocument(const nlohmann::json& doc, std::string_view documentName, bool log = true);
    // {"name": ..., "root": node}
    static bool IsPrefabDocument(const nlohmann::json& doc, std::string_view documentName, bool log = true);

    // Builds the objects of a scene document as new roots of `target` (or, if null, of the scene that
    // takes new objects). Returns the roots built.
    std::vector<SceneObject*> BuildScene(const nlohmann::json& doc, std::string_view documentName,
                                         Scene* target = nullptr);
    // Builds a prefab document under `parent` (or as a new root). Null (logged) if the document is not a
    // prefab document.
    SceneObject* BuildPrefab(const nlohmann::json& doc, std::string_view documentName,
                             SceneObject* parent = nullptr);

    // Errors reported by the last build.
    int ErrorCount() const { return errors_; }

  private:
    struct NodeRec;
    SceneObject* CreateTree(const nlohmann::json& node, SceneObject* parent, const std::string& parentPath,
                            int indexInParent, std::vector<NodeRec>& out, TemplateContext& ctx);
    void AddComponents(std::vector<NodeRec>& nodes, TemplateContext& ctx);

    ComponentRegistry& registry_;
    int errors_ = 0;
};

// Where a prefab's document lives: a name ("UIMgrView") or a path relative to <content>/prefabs/
// ("ui/MainPanel"), ".json" optional; an absolute path is used as it is.
std::filesystem::path PrefabPath(std::string_view prefab, const std::filesystem::path& contentDir);

// Builds the prefab <content>/prefabs/<prefab>.json under `parent` (or as a new root of the active
// scene) and returns its root. Parsed documents are cached by file for the engine's life (the engine's
// ComponentRegistry::Templates()). A missing or broken prefab logs an error and returns nullptr.
SceneObject* Instantiate(std::string_view prefab, SceneObject* parent = nullptr);
// The same from a document in memory.
SceneObject* Instantiate(const nlohmann::json& prefabDocument, std::string_view documentName,
                         SceneObject* parent = nullptr);

}  // namespace engine
