/*
 * Turns scene and prefab JSON into live objects in two stages. CreateTree first makes the whole
 * object hierarchy and records each object with its JSON node and path; AddComponents then creates
 * the components and, after that, runs their property readers, so a reader can refer to any object
 * or component of the document. One TemplateContext travels through both stages and carries the
 * current position for error messages and the error count. A bad value costs that value, component
 * or node, not the rest of the build. Instantiate fetches a prefab document through the registry's
 * cache and builds it.
 */
#include "engine/templates/TemplateBuilder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/JsonDepth.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." →
// "line 3, column 5: syntax error ..."
std::string ShortJsonMessage(const char* what) {
    std::string m = what;
    // Other exceptions lose just the bracketed tag: "[json.exception.type_error.302] type must be
    // string" becomes "type must be string".
    if (m.rfind("[json.exception", 0) == 0)
        if (size_t close = m.find("] "); close != std::string::npos)
            m = m.substr(close + 2);
    constexpr std::string_view kPrefix = "parse error at ";
    if (m.rfind(kPrefix, 0) == 0)
        m = m.substr(kPrefix.size());
    return m;
}

std::string Index(size_t i) {
    return "#" + std::to_string(i);
}

// [x, y] or [x, y, z] of numbers.
bool ToVec3(const json& v, Vec3& out, float defaultZ) {
    // The size and every element are checked before out is written, so a rejected value leaves it
    // untouched and get<float> cannot throw.
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        return false;
    for (auto& e : v)
        if (!e.is_number())
            return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
    return true;
}

// Each key is handled on its own: a missing or malformed one leaves that part of the transform as
// it was, and the others still apply.
void ReadTransform(const json& t, SceneObject& o, TemplateContext& ctx) {
    if (!t.is_object()) {
        ctx.Error("\"transform\" must be an object; ignored");
        return;
    }
    Transform& tr = o.GetTransform();
    if (auto it = t.find("position"); it != t.end()) {
        Vec3 p;
        if (ToVec3(*it, p, 0.f))
            tr.localPosition = p;
        else
            ctx.Error("transform \"position\" must be [x, y] or [x, y, z]; ignored");
    }
    if (auto it = t.find("rotation"); it != t.end()) {
        Vec3 r;
        // A plain number turns about z: 90 gives {0, 0, 90}.
        if (it->is_number())
            tr.localEulerAngles = {0.f, 0.f, it->get<float>()};
        else if (ToVec3(*it, r, 0.f))
            tr.localEulerAngles = r;
        else
            ctx.Error("transform \"rotation\" must be degrees about z or [x, y, z]; ignored");
    }
    if (auto it = t.find("scale"); it != t.end()) {
        Vec3 s;
        if (it->is_number()) {
            // A single number scales all axes, so 2 gives {2, 2, 2}. A pair takes z from the
            // default of 1 passed below, so [2, 3] gives {2, 3, 1} and does not flatten the object
            // in z.
            float k = it->get<float>();
            tr.localScale = {k, k, k};
        } else if (ToVec3(*it, s, 1.f)) {
            tr.localScale = s;
        } else {
            ctx.Error("transform \"scale\" must be a number, [x, y] or [x, y, z]; ignored");
        }
    }
}

}  // namespace

// Links a created object to the JSON node it came from, so components can be added once the whole
// tree exists. The node pointer leads into the document, which must therefore outlive the build.
struct TemplateBuilder::NodeRec {
    SceneObject* object;
    const json* node;
    std::string path;
};

TemplateBuilder::TemplateBuilder(ComponentRegistry& registry) : registry_(registry) {}

// An empty documentName falls back to the file's own name in messages. Gives null, after logging,
// when the file cannot be opened or its text is rejected by ParseText.
TemplateDocument TemplateBuilder::ParseFile(const fs::path& file, std::string_view kind,
                                            std::string_view documentName) {
    std::string name = documentName.empty() ? file.filename().string() : std::string(documentName);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Saved before fs::exists runs, since later library calls may overwrite errno.
        int err = errno;
        std::error_code ec;
        bool exists = fs::exists(file, ec);
        Log::Error(std::string(kind) + " " + name + ": cannot read " + file.string() + ": " +
                   (exists ? std::strerror(err) : "no such file"));
        return nullptr;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return ParseText(buf.str(), kind, name);
}

// Failures are logged and come back as null; no exception from the parser leaves this method. The
// result is const, so several holders can share one parsed document.
TemplateDocument TemplateBuilder::ParseText(std::string_view text, std::string_view kind,
                                            std::string_view documentName) {
    const std::string where = std::string(kind) + " " + std::string(documentName) + ": ";
    // Building follows the node tree recursively; refuse a hostile depth before anything follows it.
    if (JsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        Log::Error(where + "nested deeper than " + std::to_string(kMaxDepth) + " levels; not read");
        return nullptr;
    }
    try {
        return std::make_shared<const json>(json::parse(text));
    } catch (const json::parse_error& e) {
        // parse_error is caught ahead of std::exception, its base class, because it alone carries
        // the byte offset.
        Log::Error(where + "parse error at byte " + std::to_string(e.byte) + ": " +
                   ShortJsonMessage(e.what()));
    } catch (const std::exception& e) {  // e.g. a number too large for a double
        Log::Error(where + "cannot be read: " + ShortJsonMessage(e.what()));
    } catch (...) {
        Log::Error(where + "cannot be read");
    }
    return nullptr;
}

// The top level must be an object with an "objects" array; the elements are not checked here but
// one by one in CreateTree. Passing log as false tests a document quietly.
bool TemplateBuilder::IsSceneDocument(const json& doc, std::string_view documentName, bool log) {
    auto it = doc.is_object() ? doc.find("objects") : doc.end();
    if (doc.is_object() && it != doc.end() && it->is_array())
        return true;
    if (log)
        Log::Error("scene " + std::string(documentName) +
                   ": not a scene document: expected {\"name\": ..., \"objects\": [node, ...]}");
    return false;
}

// Same test as for scenes, except that "root" must be a single object rather than an array.
bool TemplateBuilder::IsPrefabDocument(const json& doc, std::string_view documentName, bool log) {
    auto it = doc.is_object() ? doc.find("root") : doc.end();
    if (doc.is_object() && it != doc.end() && it->is_object())
        return true;
    if (log)
        Log::Error("prefab " + std::string(documentName) +
                   ": not a prefab document: expected {\"name\": ..., \"root\": node}");
    return false;
}

std::vector<SceneObject*> TemplateBuilder::BuildScene(const json& doc, std::string_view documentName,
                                                      Scene* target) {
    errors_ = 0;
    std::vector<SceneObject*> roots;
    if (!IsSceneDocument(doc, documentName)) {
        // A rejected document counts as one error, so an empty result can be told from an empty
        // "objects" array, which gives zero.
        errors_ = 1;
        return roots;
    }
    TemplateContext ctx("scene", std::string(documentName));
    // Declared after ctx, so it is destroyed first and the context still exists when the scope
    // ends.
    SceneObject::BuildScope scope;  // Awake and OnEnable wait until everything below is done
    std::vector<NodeRec> nodes;
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* root = CreateTree(objects[i], nullptr, "", static_cast<int>(i), nodes, ctx);
        if (!root)
            continue;
        // CreateTree with no parent may leave the root in a scene other than the target. Ownership
        // is taken out of that scene and handed to the target, before any component is added.
        if (target && root->GetScene() != target) {
            std::unique_ptr<SceneObject> owned =
                root->GetScene() ? root->GetScene()->TakeRoot(*root) : nullptr;
            if (owned)
                target->AddRoot(std::move(owned));
        }
        roots.push_back(root);
    }
    // The roots must be in the context before AddComponents, whose readers are given that context.
    // Skipped nodes are not among them.
    ctx.roots_ = roots;
    ctx.prefab_ = false;
    AddComponents(nodes, ctx);
    ctx.RunAfterBuild();
    // Read last, so errors reported by readers and after-build callbacks are counted too.
    errors_ = ctx.ErrorCount();
    return roots;
}

// The root is created directly under parent, so unlike BuildScene no move between scenes follows.
// Null means nothing was built; problems inside the tree still give a root, with the count in
// errors_.
SceneObject* TemplateBuilder::BuildPrefab(const json& doc, std::string_view documentName,
                                          SceneObject* parent) {
    errors_ = 0;
    if (!IsPrefabDocument(doc, documentName)) {
        errors_ = 1;
        return nullptr;
    }
    TemplateContext ctx("prefab", std::string(documentName));
    SceneObject::BuildScope scope;
    std::vector<NodeRec> nodes;
    SceneObject* root = CreateTree(doc["root"], parent, "", 0, nodes, ctx);
    if (!root) {
        errors_ = ctx.ErrorCount();
        return nullptr;
    }
    // Only the new root goes in, not the parent it hangs under.
    ctx.roots_ = {root};
    ctx.prefab_ = true;
    AddComponents(nodes, ctx);
    ctx.RunAfterBuild();
    errors_ = ctx.ErrorCount();
    return root;
}

// Works depth first and appends each node before its children, so out lists parents ahead of
// descendants, and components are later created in that order. Only a node that is not an object
// gives null; its siblings are still built.
SceneObject* TemplateBuilder::CreateTree(const json& node, SceneObject* parent, const std::string& parentPath,
                                         int indexInParent, std::vector<NodeRec>& out, TemplateContext& ctx) {
    if (!node.is_object()) {
        // No object exists for this entry, so the error is placed at the parent, with a zero-based
        // index: the third child is "child #2".
        ctx.SetCurrent(parent, nullptr, parentPath, {});
        ctx.Error((parentPath.empty() ? "object " : "child ") + Index(indexInParent) +
                  " is not a JSON object; skipped");
        return nullptr;
    }
    std::string name = "GameObject";
    // Remembered rather than reported at once: the error should name this object, which does not
    // exist until Create below.
    bool badName = false;
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            badName = true;
    }
    // A root "Panel" has the path "Panel", and its child "Item" has "Panel/Item".
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    SceneObject& o = SceneObject::Create(name, parent);
    out.push_back({&o, &node, path});
    ctx.SetCurrent(&o, &node, path, {});
    if (badName)
        ctx.Error("\"name\" must be a string; named \"GameObject\"");

    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean())
            ctx.Error("\"active\" must be true or false; ignored");
        else if (!it->get<bool>())
            o.SetActive(false);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // A float such as 3.0 is refused as well, even though its value is whole.
        if (it->is_number_integer())
            o.layer = it->get<int>();
        else
            ctx.Error("\"layer\" must be an integer; ignored");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            o.tag = it->get<std::string>();
        else
            ctx.Error("\"tag\" must be a string; ignored");
    }
    if (auto it = node.find("transform"); it != node.end())
        ReadTransform(*it, o, ctx);

    // Children come last because the recursion moves the context's current position to them; an
    // error of this node reported afterwards would name the wrong object.
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("\"children\" must be an array; ignored");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                CreateTree((*it)[i], &o, path, static_cast<int>(i), out, ctx);
        }
    }
    return &o;
}

// Expects nodes to hold the complete tree and stay unchanged, since the added list refers to its
// entries by index. A node without "components" is skipped silently.
void TemplateBuilder::AddComponents(std::vector<NodeRec>& nodes, TemplateContext& ctx) {
    // What the second pass needs for each component. The Ref allows for a component that is gone
    // by then, and props points into the document.
    struct Added {
        Ref<Component> component;
        const json* props;
        size_t node;
        std::string type;
    };
    std::vector<Added> added;

    // Pass 2a: every component of every node exists before any property is read.
    for (size_t n = 0; n < nodes.size(); ++n) {
        NodeRec& rec = nodes[n];
        ctx.SetCurrent(rec.object, rec.node, rec.path, {});
        auto list = rec.node->find("components");
        if (list == rec.node->end())
            continue;
        if (!list->is_array()) {
            ctx.Error("\"components\" must be an array; no component added");
            continue;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const json& cj = (*list)[i];
            // Clears the type left by the previous element, so errors about this one are not
            // attributed to that component.
            ctx.SetCurrent(rec.object, rec.node, rec.path, {});
            if (!cj.is_object()) {
                ctx.Error("component " + Index(i) + " is not a JSON object; skipped");
                continue;
            }
            auto t = cj.find("type");
            if (t == cj.end() || !t->is_string()) {
                ctx.Error("component " + Index(i) + " has no \"type\" string; skipped");
                continue;
            }
            std::string type = t->get<std::string>();
            // Checked apart from Create, which gives null both for an unknown name and for a
            // factory that made nothing; the two get different messages.
            if (!registry_.Has(type)) {
                ctx.Error("unknown component type '" + type + "' (node kept without it)");
                continue;
            }
            ctx.SetCurrent(rec.object, rec.node, rec.path, type);
            std::unique_ptr<Component> c;
            // A throwing factory costs one component; the loop carries on with the next.
            try {
                c = registry_.Create(type);
                if (!c)
                    ctx.Error("its factory made no component; skipped");
            } catch (const std::exception& e) {
                ctx.Error(std::string("its factory failed: ") + e.what() + "; skipped");
            } catch (...) {
                ctx.Error("its factory failed; skipped");
            }
            if (!c)
                continue;
            Component& comp = rec.object->AddComponent(std::move(c));
            // Takes effect before OnEnable, which the caller's BuildScope holds back, so a
            // component disabled here is already disabled when the scope ends.
            if (auto en = cj.find("enabled"); en != cj.end()) {
                if (!en->is_boolean())
                    ctx.Error("\"enabled\" must be true or false; ignored");
                else if (!en->get<bool>())
                    comp.SetEnabled(false);
            }
            added.push_back({Ref<Component>(&comp), &cj, n, std::move(type)});
        }
    }

    // Pass 2b: the properties, in creation order.
    for (Added& a : added) {
        // Null when the component no longer exists, for example because an earlier reader
        // destroyed it.
        Component* comp = a.component.GetLive();
        if (!comp)
            continue;
        // Looked up again by name instead of keeping a pointer from the first pass: a Register
        // call in between can move the entries. The copy of the reader below guards the running
        // function in the same way.
        const ComponentRegistry::Entry* entry = registry_.Find(a.type);
        if (!entry || !entry->reader)
            continue;
        ComponentRegistry::Reader reader = entry->reader;  // a reader may register more types
        NodeRec& rec = nodes[a.node];
        ctx.SetCurrent(rec.object, rec.node, rec.path, a.type);
        try {
            // Values assigned before an exception stay in place, so a component can end up partly
            // read.
            reader(*comp, *a.props, ctx);
        } catch (const json::exception& e) {
            ctx.Error("bad property: " + ShortJsonMessage(e.what()) +
                      " (component kept; properties not read keep their defaults)");
        } catch (const std::exception& e) {
            ctx.Error(std::string("reading its properties failed: ") + e.what() +
                      " (component kept; properties not read keep their defaults)");
        } catch (...) {
            ctx.Error(
                "reading its properties failed (component kept; properties not read keep their defaults)");
        }
    }
    // Errors raised after this point, such as from after-build callbacks, must not be blamed on
    // the last component read.
    ctx.SetCurrent(nullptr, nullptr, {}, {});
}

// "UIMgrView" becomes <contentDir>/prefabs/UIMgrView.json. The suffix is appended, not swapped in,
// so "panel.v2" becomes "panel.v2.json". An absolute path is used as it is, apart from the suffix.
fs::path PrefabPath(std::string_view prefab, const fs::path& contentDir) {
    fs::path p{std::string(prefab)};
    if (p.extension() != ".json")
        p += ".json";
    if (p.is_absolute())
        return p;
    return contentDir / "prefabs" / p;
}

SceneObject* Instantiate(std::string_view prefab, SceneObject* parent) {
    Engine* e = Engine::TryGet();
    if (!e) {
        Log::Error("Instantiate(" + std::string(prefab) + "): no engine");
        return nullptr;
    }
    fs::path file = PrefabPath(prefab, e->Config().contentDir);
    // Errors name the document as "prefab UIMgrView.json" (or "prefab ui/MainPanel.json").
    std::string name = fs::path(std::string(prefab)).is_absolute()
                           ? file.filename().string()
                           : file.lexically_relative(e->Config().contentDir / "prefabs").generic_string();
    // The local doc keeps the document alive through BuildPrefab, whose node records point into
    // it.
    TemplateDocument doc = e->Registry().Templates().Get(file, "prefab", name);
    if (!doc)
        return nullptr;
    return TemplateBuilder(e->Registry()).BuildPrefab(*doc, name, parent);
}

// Builds from a document the caller already holds, bypassing the cache; it has to stay alive and
// unchanged until the call returns.
SceneObject* Instantiate(const json& prefabDocument, std::string_view documentName, SceneObject* parent) {
    Engine* e = Engine::TryGet();
    if (!e) {
        Log::Error("Instantiate(" + std::string(documentName) + "): no engine");
        return nullptr;
    }
    return TemplateBuilder(e->Registry()).BuildPrefab(prefabDocument, documentName, parent);
}

}  // namespace engine
