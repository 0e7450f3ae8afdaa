/*
 * Checks how JSON scene and prefab documents become live objects. Text is parsed into a document,
 * the builder creates the nodes, and readers registered by type name fill the components and
 * resolve references by node path; Awake comes after the whole tree is built. Three small
 * component types record what they were given and when, partly in their own fields and partly in a
 * shared journal. The failure tests capture the log, because a bad node, property or reference is
 * reported there while the rest of the document is still built. The last tests cover prefab files,
 * their cache and the path helpers.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/NodePath.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateContext.h"
#include "engine/testing/Headless.h"

namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::Engine;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateContext;
using engine::TemplateDocument;
using nlohmann::json;

// One list for the whole process, made on first use. It outlives each test, so SetUp has to clear
// it or entries from an earlier test would be counted in the next.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Linker needs only a pointer to this type, so a forward declaration is enough until its Awake is
// defined.
struct Counter;

// A component with a label, a reference to another node's Counter and a snapshot of what it saw in Awake.
struct Linker : Component {
    std::string label;
    Counter* target = nullptr;
    SceneObject* targetObject = nullptr;
    int speed = 1;
    // Seen in Awake:
    bool sawTarget = false;
    bool sawOwnLabel = false;
    // Stays -1 until Awake has run, which tells "not awoken" apart from "awoken and found none".
    int countersAtAwake = -1;
    // Defined after Counter, because the search for components of that type needs the complete
    // type.
    void Awake() override;
    void OnEnable() override { Journal().push_back("OnEnable:" + label); }
};

struct Counter : Component {
    std::string label;
    int value = 0;
    // Written by the callback that the reader queues with AfterBuild; -1 means that the callback
    // never ran.
    int valueAfterBuild = -1;
    void Awake() override { Journal().push_back("Awake:" + label); }
};

// Takes its snapshot before any test code can look at the tree. A null target or a low count here
// would mean that Awake ran while the document was still being built. With no engine the count is
// 0.
void Linker::Awake() {
    Journal().push_back("Awake:" + label);
    sawTarget = target != nullptr;
    sawOwnLabel = !label.empty();
    countersAtAwake = 0;
    if (Engine* e = Engine::TryGet())
        for (engine::Scene* s : e->Scenes().AllScenes())
            for (SceneObject* r : s->Roots())
                countersAtAwake += static_cast<int>(r->GetComponentsInChildren<Counter>(true).size());
}

// A reader that always throws after setting one property.
struct Fragile : Component {
    // The defaults differ from the values in the documents, so a test can tell a property that was
    // read from one that was left alone.
    int a = 1;
    int b = 2;
};

using enginetest::MakeTempDir;
using enginetest::WriteFile;

// Each test gets its own content directory, engine and registry, so documents written to disk and
// types registered by one test don't reach another.
class TemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared before the engine starts, so the journal holds only what this test causes.
        Journal().clear();
        dir_ = MakeTempDir("templates");
        fs::create_directories(dir_ / "prefabs");
        engine::testing::HeadlessOptions options;
        options.contentDir = dir_;
        options.registerEngineComponents = false;  // only the test types
        // The options are moved into the engine here and must not be used afterwards.
        headless_ = std::make_unique<engine::testing::Headless>(std::move(options));
        // A borrowed pointer, valid only until TearDown resets headless_.
        engine_ = &headless_->GetEngine();
        auto& reg = engine_->Registry();
        reg.Register<Linker>("Linker", [](Linker& l, const json& p, TemplateContext& ctx) {
            l.label = p.value("label", "");
            l.speed = p.value("speed", 1);
            // A missing key leaves the pointer null without a lookup, so it logs nothing. Only a
            // path that is given and can't be resolved is an error.
            if (p.contains("target"))
                l.target = ctx.FindComponent<Counter>(p["target"].get<std::string>());
            if (p.contains("object"))
                l.targetObject = ctx.FindObject(p["object"].get<std::string>());
        });
        reg.Register<Counter>("Counter", [](Counter& c, const json& p, TemplateContext& ctx) {
            c.label = p.value("label", "");
            c.value = p.value("value", 0);
            // The lambda holds a reference to the component, so the component must still exist
            // when the build finishes. The copy shows that the callback sees values the reader has
            // already set.
            ctx.AfterBuild([&c] { c.valueAfterBuild = c.value; });
        });
        reg.Register<Fragile>("Fragile", [](Fragile& f, const json& p, TemplateContext&) {
            // The order is deliberate: a is stored before the throw, so a partial read can be
            // observed. If "a" is missing or isn't a number, the JSON library throws on this line
            // instead and a keeps its default.
            f.a = p.at("a").get<int>();
            throw std::runtime_error("reader broke");
        });
        // No scene is loaded: new roots go to the persistent scene.
    }
    void TearDown() override {
        // The engine is shut down before its content directory is deleted.
        headless_.reset();
        // With an error code remove_all reports failure through it and doesn't throw, so a
        // directory that can't be deleted won't fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Returns the root objects in file order, or an empty list after a recorded failure if the
    // text doesn't parse. Callers therefore assert the size before they index. The name is what
    // log messages call the document.
    std::vector<SceneObject*> BuildScene(const std::string& text, const std::string& name = "Test.json") {
        auto doc = TemplateBuilder::ParseText(text, "scene", name);
        EXPECT_TRUE(doc);
        if (!doc)
            return {};
        return TemplateBuilder(engine_->Registry()).BuildScene(*doc, name);
    }

    fs::path dir_;
    std::unique_ptr<engine::testing::Headless> headless_;
    Engine* engine_ = nullptr;
};

TEST_F(TemplatesTest, RegisterSetsTypeNameAndKeepsOrder) {
    auto c = engine_->Registry().Create("Counter");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TypeName(), "Counter");
    EXPECT_NE(dynamic_cast<Counter*>(c.get()), nullptr);
    // An unknown type gives null and not an exception, which lets the builder go on with the rest
    // of the node.
    EXPECT_EQ(engine_->Registry().Create("Nope"), nullptr);
    EXPECT_TRUE(engine_->Registry().Has("Linker"));
    auto names = engine_->Registry().Names();
    // Names come back in the order of registration in SetUp, not sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"Linker", "Counter", "Fragile"}));
    // Registering the name again, this time without a reader, takes over the existing entry, so
    // the count stays at three.
    engine_->Registry().Register<Counter>("Counter");  // replaced, not duplicated
    EXPECT_EQ(engine_->Registry().Names().size(), 3u);
}

TEST_F(TemplatesTest, ObjectsTransformsAndFlagsAreRead) {
    auto roots = BuildScene(R"({"name": "Test", "objects": [
        {"name": "A", "layer": 5, "tag": "Player",
         "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 3]},
         "children": [{"name": "B", "active": false, "transform": {"position": [4, 5], "scale": 0.5}}]},
        {"transform": {"rotation": [0, 0, 45]}}]})");
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* a = roots[0];
    EXPECT_EQ(a->Name(), "A");
    EXPECT_EQ(a->layer, 5);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->GetTransform().localPosition, engine::Vec3(1, 2, 3));
    // A single number for the rotation is the angle about z; the second root gives three angles
    // and reads the same way.
    EXPECT_FLOAT_EQ(a->GetTransform().localEulerAngles.z, 90.f);
    // Components left out of a vector get a neutral value: [2, 3] as a scale becomes (2, 3, 1),
    // while [4, 5] as a position becomes (4, 5, 0). A single number, as in B's scale of 0.5,
    // applies to all three axes.
    EXPECT_EQ(a->GetTransform().localScale, engine::Vec3(2, 3, 1));
    SceneObject* b = a->FindChild("B");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform().localPosition, engine::Vec3(4, 5, 0));
    EXPECT_EQ(b->GetTransform().localScale, engine::Vec3(0.5f, 0.5f, 0.5f));
    // A node without a name still gets one.
    EXPECT_EQ(roots[1]->Name(), "GameObject");
    EXPECT_FLOAT_EQ(roots[1]->GetTransform().localEulerAngles.z, 45.f);
}

TEST_F(TemplatesTest, ReferencesResolveForwardAndBackward) {
    auto roots = BuildScene(R"({"name": "Test", "objects": [
        {"name": "Canvas", "children": [
            {"name": "StartPanel", "components": [
                {"type": "Linker", "label": "panel", "target": "Canvas/StartPanel/StartBtn", "object": "Logos/En"}],
             "children": [{"name": "StartBtn", "components": [{"type": "Counter", "label": "btn", "value": 7}]}]}]},
        {"name": "Logos", "children": [{"name": "En"}, {"name": "Cn"}]},
        {"name": "Back", "components": [{"type": "Linker", "label": "back", "target": "Canvas/StartPanel/StartBtn"}]}]})");
    ASSERT_EQ(roots.size(), 3u);
    auto* panel = roots[0]->FindChild("StartPanel")->GetComponent<Linker>();
    auto* btn = roots[0]->FindChild("StartPanel/StartBtn")->GetComponent<Counter>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(btn, nullptr);
    // The panel refers to its own child, which comes later in the file than the panel's
    // components. Resolving it shows that readers run only once the nodes they name exist.
    EXPECT_EQ(panel->target, btn);
    EXPECT_EQ(panel->targetObject, roots[1]->FindChild("En"));
    // The same button, this time named from a root that comes after it. Paths in a scene start
    // with the name of a root object.
    EXPECT_EQ(roots[2]->GetComponent<Linker>()->target, btn);
    EXPECT_EQ(btn->value, 7);
    EXPECT_EQ(btn->valueAfterBuild, 7);
}

TEST_F(TemplatesTest, AwakeRunsAfterTheWholeBuildInCreationOrder) {
    BuildScene(R"({"name": "Test", "objects": [
        {"name": "First", "components": [{"type": "Linker", "label": "first", "target": "Later/Deep"}]},
        {"name": "Later", "components": [{"type": "Counter", "label": "later"}],
         "children": [{"name": "Deep", "components": [{"type": "Counter", "label": "deep"}]}]},
        {"name": "Last", "components": [{"type": "Counter", "label": "last"}, {"type": "Linker", "label": "last2"}]}]})");
    // Awake (and OnEnable) in the order the components were created: depth first, file order.
    std::vector<std::string> awakes;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and drops the OnEnable entries.
    for (auto& j : Journal())
        if (j.rfind("Awake:", 0) == 0)
            awakes.push_back(j);
    EXPECT_EQ(awakes, (std::vector<std::string>{"Awake:first", "Awake:later", "Awake:deep", "Awake:last",
                                                "Awake:last2"}));
    SceneObject* first = SceneObject::Find("First");
    ASSERT_NE(first, nullptr);
    auto* l = first->GetComponent<Linker>();
    EXPECT_TRUE(l->sawTarget);
    EXPECT_TRUE(l->sawOwnLabel);
    // The counters "later", "deep" and "last" all come after this component in the file, yet its
    // Awake, the first to run, already finds the three of them.
    EXPECT_EQ(l->countersAtAwake, 3);
}

TEST_F(TemplatesTest, InactiveNodesAreNotAwoken) {
    BuildScene(R"({"name": "Test", "objects": [
        {"name": "Off", "active": false, "children": [{"name": "Child", "components": [{"type": "Counter", "label": "hidden"}]}]},
        {"name": "Disabled", "components": [{"type": "Linker", "label": "dis", "enabled": false}]}]})");
    // The counter's own node isn't marked inactive; its parent is, and that alone holds Awake
    // back.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Awake:hidden"), 0);
    // A disabled component is awoken but not enabled.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Awake:dis"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "OnEnable:dis"), 0);
    SceneObject* off = nullptr;
    for (SceneObject* r : engine_->Scenes().SceneForNewObjects().Roots())
        if (r->Name() == "Off")
            off = r;
    ASSERT_NE(off, nullptr);
    off->SetActive(true);
    // Activating the parent delivers the postponed Awake, exactly once.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Awake:hidden"), 1);
}

TEST_F(TemplatesTest, UnknownComponentTypeIsLoggedAndTheNodeKept) {
    // The capture has to exist before the build so that it receives the messages logged during it.
    LogCapture log;
    auto roots = BuildScene(R"({"name": "Start", "objects": [
        {"name": "Canvas", "children": [{"name": "StartBtn", "components": [
            {"type": "UIButon"}, {"type": "Counter", "label": "ok"}]}]}]})",
                            "Start.json");
    ASSERT_EQ(roots.size(), 1u);
    SceneObject* btn = roots[0]->FindChild("StartBtn");
    ASSERT_NE(btn, nullptr);
    // The unknown type leaves no placeholder behind, and the component listed after it is still
    // created. The transform isn't part of this list.
    EXPECT_EQ(btn->Components().size(), 1u);
    EXPECT_NE(btn->GetComponent<Counter>(), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "scene Start.json: node Canvas/StartBtn: unknown component type 'UIButon' (node kept without it)"));
}

TEST_F(TemplatesTest, ThrowingReaderIsLoggedAndTheComponentKept) {
    LogCapture log;
    auto roots = BuildScene(R"({"name": "Test", "objects": [
        {"name": "F", "components": [{"type": "Fragile", "a": 5}]},
        {"name": "G", "components": [{"type": "Fragile", "a": "five"}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* f = roots[0]->GetComponent<Fragile>();
    ASSERT_NE(f, nullptr);
    // Nothing is rolled back when a reader throws: a keeps the 5 stored before the exception, and
    // b, which was never reached, keeps its default.
    EXPECT_EQ(f->a, 5);
    EXPECT_EQ(f->b, 2);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "scene Test.json: node F: component Fragile: reading its properties failed: reader broke"));
    auto* g = roots[1]->GetComponent<Fragile>();
    ASSERT_NE(g, nullptr);
    // Here the conversion of "five" to an integer throws before the assignment, so a is still 1.
    // Errors from the JSON library are worded as a bad property, unlike the reader's own exception
    // above.
    EXPECT_EQ(g->a, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene Test.json: node G: component Fragile: bad property"));
}

TEST_F(TemplatesTest, MissingReferenceIsLoggedWithTheNodeAndType) {
    LogCapture log;
    auto roots = BuildScene(R"({"name": "Test", "objects": [
        {"name": "L", "components": [{"type": "Linker", "label": "l", "target": "Nowhere/Btn"}]},
        {"name": "M", "components": [{"type": "Linker", "label": "m", "target": "L"}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Linker>()->target, nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "scene Test.json: node L: component Linker: reference 'Nowhere/Btn' names no node"));
    // Node L does exist, but it carries a Linker and no Counter. That is reported differently from
    // a path that leads nowhere.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node M: component Linker: reference 'L': the node has no"));
}

TEST_F(TemplatesTest, MalformedNodesAreLoggedAndSkipped) {
    LogCapture log;
    auto roots = BuildScene(R"({"name": "Test", "objects": [
        42,
        {"name": "A", "layer": "ui", "components": {"type": "Counter"}, "children": [ "x", {"name": "B"} ],
         "transform": {"position": "here"}},
        {"name": "C", "components": [{"label": "typeless"}, 3]}]})");
    // The number 42 is dropped without ending the build, so A and C become the first and second
    // roots.
    ASSERT_EQ(roots.size(), 2u);
    // The string before B in the list is skipped in the same way. Messages count positions in the
    // document, so the bad child is #0 even though B ends up as the first real child.
    EXPECT_NE(roots[0]->FindChild("B"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "object #0 is not a JSON object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node A: \"layer\" must be an integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node A: \"components\" must be an array"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "child #0 is not a JSON object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"position\" must be"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node C: component #0 has no \"type\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node C: component #1 is not a JSON object"));
}

// Every case must give a null document and one error line, with no exception reaching the caller.
TEST_F(TemplatesTest, BrokenTextLogsOneLineNamingTheDocumentAndGivesNone) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // The expected texts are matched as parts of the line. In the first case byte 41 is the
    // closing brace found where a value should be, counting from 1. 1e400 is beyond the range of a
    // double. The third case nests 100000 arrays against a limit of 256. The last holds bytes that
    // can't occur in UTF-8.
    const std::vector<Case> cases = {
        {"syntax", "{\"name\": \"Start\", \"objects\": [ {\"name\": } ]}",
         "scene Start.json: parse error at byte 41: line 1, column 41"},
        {"number overflow", R"({"name": "Start", "objects": [{"layer": 1e400}]})",
         "scene Start.json: cannot be read: number overflow parsing '1e400'"},
        {"hostile depth", std::string(100000, '[') + std::string(100000, ']'),
         "scene Start.json: nested deeper than 256 levels; not read"},
        {"raw bytes", "{\"name\": \"\xFF\xFE\"}", "scene Start.json: parse error at byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps the count of one line from including earlier cases.
        LogCapture log;
        TemplateDocument doc;
        EXPECT_NO_THROW(doc = TemplateBuilder::ParseText(c.text, "scene", "Start.json"));
        EXPECT_EQ(doc, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.Lines().size(), 1u);
        // Bytes from the input must not be copied into the log as they are, since the message
        // would then be invalid UTF-8 too.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find('\xFF'), std::string::npos) << line.text;
    }
    // Deep but sane trees still build.
    std::string deep = R"({"name": "D", "root": )";
    // Each round opens an object and an array, so 100 rounds give 200 levels. With the outer
    // object and the innermost empty one that makes 202, still under the limit of 256.
    for (int i = 0; i < 100; ++i)
        deep += R"({"name": "n", "children": [)";
    deep += "{}" + std::string(100 * 2, ' ');
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";
    EXPECT_NE(TemplateBuilder::ParseText(deep, "prefab", "D.json"), nullptr);
}

TEST_F(TemplatesTest, InstantiateBuildsAPrefabUnderAParent) {
    WriteFile(dir_ / "prefabs" / "Panel.json", R"({"name": "Panel", "root": {"name": "Panel",
        "components": [{"type": "Linker", "label": "root", "target": "Body/Btn", "object": ""}],
        "children": [{"name": "Body", "children": [{"name": "Btn", "components": [{"type": "Counter", "label": "btn"}]}]}]}})");
    SceneObject& holder = SceneObject::Create("Holder");
    SceneObject* panel = engine::Instantiate("Panel", &holder);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), &holder);
    EXPECT_EQ(panel->Name(), "Panel");
    auto* link = panel->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    // In a prefab, paths start below the root, so the button is "Body/Btn" and not
    // "Panel/Body/Btn" as it would be in a scene.
    EXPECT_EQ(link->target, panel->FindChild("Body/Btn")->GetComponent<Counter>());
    EXPECT_EQ(link->targetObject, panel);  // "" is the prefab root
    EXPECT_TRUE(link->sawTarget);

    SceneObject* root = engine::Instantiate("Panel");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    // Without a parent the new object becomes a root of the scene that takes new objects.
    EXPECT_EQ(root->GetScene(), &engine_->Scenes().SceneForNewObjects());
    EXPECT_NE(root, panel);
}

TEST_F(TemplatesTest, InstantiateCachesParsedDocuments) {
    fs::path file = dir_ / "prefabs" / "ui" / "Item.json";
    WriteFile(file, R"({"name": "Item", "root": {"name": "Item"}})");
    ASSERT_NE(engine::Instantiate("ui/Item"), nullptr);
    // The cache is keyed by the full file path, not by the name passed to Instantiate.
    EXPECT_TRUE(engine_->Registry().Templates().Contains(file));
    WriteFile(file, R"({"name": "Item", "root": {"name": "Changed"}})");
    // The name with its extension leads to the same file and so to the same cache entry. The
    // changed text on disk isn't noticed.
    SceneObject* second = engine::Instantiate("ui/Item.json");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Item");  // parsed once
    engine_->Registry().Templates().Clear();
    // Once the cache is cleared the file is read again and the new root name appears.
    EXPECT_EQ(engine::Instantiate("ui/Item")->Name(), "Changed");
}

TEST_F(TemplatesTest, MissingOrBrokenPrefabLogsAndReturnsNull) {
    LogCapture log;
    EXPECT_EQ(engine::Instantiate("UIMgrView"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefab UIMgrView.json: cannot read"));

    // The comma before the closing brace makes this invalid JSON.
    WriteFile(dir_ / "prefabs" / "Broken.json", "{\"name\": \"Broken\", \"root\": {\"name\": \"B\",}}");
    EXPECT_EQ(engine::Instantiate("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefab Broken.json: parse error at byte"));
    // A document that failed to parse isn't stored, so a corrected file can be loaded without
    // clearing the cache.
    EXPECT_FALSE(engine_->Registry().Templates().Contains(dir_ / "prefabs" / "Broken.json"));

    // Valid JSON, but with a scene's "objects" in place of a prefab's "root", so the parse
    // succeeds and the check on the kind of document rejects it.
    WriteFile(dir_ / "prefabs" / "Scene.json", R"({"name": "Scene", "objects": []})");
    EXPECT_EQ(engine::Instantiate("Scene"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefab Scene.json: not a prefab document"));
}

TEST_F(TemplatesTest, InstantiateFromMemory) {
    json doc = json::parse(
        R"({"name": "Mem", "root": {"name": "Mem", "components": [{"type": "Counter", "value": 3}]}})");
    SceneObject* o = engine::Instantiate(doc, "Mem.json");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Counter>()->value, 3);
}

TEST_F(TemplatesTest, PrefabPaths) {
    fs::path content = "/c";
    EXPECT_EQ(engine::PrefabPath("UIMgrView", content), fs::path("/c/prefabs/UIMgrView.json"));
    EXPECT_EQ(engine::PrefabPath("ui/Main.json", content), fs::path("/c/prefabs/ui/Main.json"));
    // An absolute name ignores the content directory and the prefabs folder, but still gets its
    // extension.
    EXPECT_EQ(engine::PrefabPath("/abs/X", content), fs::path("/abs/X.json"));
}

// Works on plain JSON, so it needs neither the fixture nor an engine.
TEST(NodePath, FindsChildrenByNameStepByStep) {
    const auto doc = nlohmann::json::parse(R"({"name": "Root", "children": [
        {"name": "Panel", "children": [{"name": "Item", "tag": "first"}, {"name": "Item", "tag": "second"}]},
        {"name": "Bare", "children": 3}, 7]})");
    struct Case {
        const char* path;
        // Null marks a path that must not resolve: a name that isn't there, a step below a node
        // whose "children" is a number, or a step below a leaf. The empty path gives the starting
        // node itself.
        const char* found;  // the node's name, or null
    } cases[] = {{"", "Root"},
                 {"Panel", "Panel"},
                 {"Panel/Item", "Item"},
                 {"Panel/None", nullptr},
                 {"None/Item", nullptr},
                 {"Bare/Item", nullptr},
                 {"Panel/Item/Deeper", nullptr}};
    for (const Case& c : cases) {
        const nlohmann::json* at = engine::ChildNode(doc, c.path);
        if (!c.found) {
            EXPECT_EQ(at, nullptr) << c.path;
            // Skips the checks below, which would compare against a null name.
            continue;
        }
        ASSERT_NE(at, nullptr) << c.path;
        EXPECT_EQ(at->value("name", ""), c.found) << c.path;
    }
    EXPECT_EQ(engine::ChildNode(doc, "Panel/Item")->value("tag", ""), "first") << "the first of a name";
}

}  // namespace
