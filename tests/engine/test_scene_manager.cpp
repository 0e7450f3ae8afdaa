/*
 * Drives scene loading, unloading and object persistence through a headless engine and checks the
 * result from the outside. The fixture writes three small scene documents and a build list of four
 * names to a temp folder, then tests request a load by build index and step frames, because a
 * requested load takes effect at the end of a frame. Probe components and the sceneLoaded handler
 * append to one shared journal, so callback order across objects and scenes can be read from entry
 * positions. The journal outlives the engine and is cleared before each test. Log captures check
 * the failure paths, where loaded scenes have to stay as they were.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/testing/Headless.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::LoadSceneMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::Scene;
using engine::SceneObject;

// A function-local static, built on first use and shared by probes, handlers and tests. It
// outlives the engine, so OnDestroy entries written while the engine is torn down can still be
// counted afterwards.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Compares whole entries, so "Awake:entry" is not matched by a longer label that begins the same
// way.
int Count(const std::string& entry) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
}

// Places a repeated entry by its earliest occurrence. An absent entry gives -1, which is below
// every real index.
int IndexOf(const std::string& entry) {
    auto it = std::find(Journal().begin(), Journal().end(), entry);
    return it == Journal().end() ? -1 : static_cast<int>(it - Journal().begin());
}

// Records its callbacks in the journal as "<Callback>:<label>".
struct ScenesProbe : engine::Component {
    // Filled from the document before Awake runs, since Awake already writes it.
    std::string label;
    std::string findOnAwake;  // name looked up with SceneObject::Find in Awake
    // The Awake entry goes in before the lookup, so "found:" or "missing:" follows it. With an
    // empty name no lookup is made and no second entry appears.
    void Awake() override {
        Journal().push_back("Awake:" + label);
        if (!findOnAwake.empty())
            Journal().push_back(std::string(SceneObject::Find(findOnAwake) ? "found:" : "missing:") +
                                findOnAwake);
    }
    void OnEnable() override { Journal().push_back("OnEnable:" + label); }
    void Start() override { Journal().push_back("Start:" + label); }
    void OnDisable() override { Journal().push_back("OnDisable:" + label); }
    void OnDestroy() override { Journal().push_back("OnDestroy:" + label); }
};

using enginetest::MakeTempDir;
using enginetest::WriteFile;

// Owns one temp content folder and one engine per test. Handlers and pointers here refer into the
// engine, so they have to be let go before or together with it.
class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is static, so entries of an earlier test in the same process would otherwise
        // spoil the counts.
        Journal().clear();
        dir_ = MakeTempDir("scenes");
        // Two separate roots let a test keep "entry" alive while "panel" is destroyed. The
        // three-level Canvas tree provides a path to look up and an object that is not a root.
        WriteFile(dir_ / "scenes" / "Start.json", R"({"name": "Start", "objects": [
            {"name": "GameEntry", "components": [{"type": "ScenesProbe", "label": "entry"}]},
            {"name": "Canvas", "children": [
                {"name": "StartPanel", "components": [{"type": "ScenesProbe", "label": "panel"}],
                 "children": [{"name": "StartBtn"}]}]}]})");
        // The bar looks up its own object's name in Awake, which succeeds only if the scene can
        // already be searched at that moment.
        WriteFile(dir_ / "scenes" / "Loading.json", R"({"name": "Loading", "objects": [
            {"name": "LoadingBar", "components": [{"type": "ScenesProbe", "label": "bar", "find": "LoadingBar"}]}]})");
        WriteFile(dir_ / "scenes" / "Main.json", R"({"name": "Main", "objects": [
            {"name": "Home", "components": [{"type": "ScenesProbe", "label": "home"}]}]})");
        // ReStart.json is deliberately missing.
        WriteFile(dir_ / "scenes" / "BuildSettings.json",
                  R"({"scenes": ["Start", "Loading", "Main", "ReStart"]})");

        engine::testing::HeadlessOptions options;
        options.contentDir = dir_;
        options.registerEngineComponents = false;  // only the test types
        headless_ = std::make_unique<engine::testing::Headless>(std::move(options));
        engine_ = &headless_->GetEngine();
        // Scene documents name component types by string, so the type has to be registered before
        // the first load. The value() defaults make "label" and "find" optional; a probe without
        // "find" does no lookup.
        engine_->Registry().Register<ScenesProbe>(
            "ScenesProbe", [](ScenesProbe& p, const nlohmann::json& props, engine::TemplateContext&) {
                p.label = props.value("label", "");
                p.findOnAwake = props.value("find", "");
            });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty build list.
        ASSERT_TRUE(Scenes().LoadBuildList(dir_));
        // One event is noted in three places: name and mode for exact comparison, and the journal
        // for its position among the callbacks. The handler captures this, so the connection must
        // not outlive the fixture.
        loadedConn_ = Scenes().sceneLoaded.Connect([this](Scene& s, LoadSceneMode mode) {
            loadedNames_.push_back(s.Name());
            loadedModes_.push_back(mode);
            Journal().push_back("sceneLoaded:" + s.Name());
        });
    }
    void TearDown() override {
        // Disconnect while the signal's owner still exists, then destroy the engine, and delete
        // its content folder last.
        loadedConn_.Reset();
        headless_.reset();
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Goes through engine_, so it must not be called once a test has destroyed the engine.
    engine::SceneManager& Scenes() { return engine_->Scenes(); }
    // Loads and unloads asked for beforehand are carried out at the end of the first frame run
    // here.
    void Step(int frames = 1) { headless_->RunFrames(frames); }
    // Keeps the manager's own order, so tests can check that an additive scene is appended. The
    // persistent scene is not among these names.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> out;
        for (Scene* s : Scenes().LoadedScenes())
            out.push_back(s->Name());
        return out;
    }

    fs::path dir_;
    std::unique_ptr<engine::testing::Headless> headless_;
    // Borrowed from headless_ and dangling as soon as that is reset.
    Engine* engine_ = nullptr;
    engine::Connection loadedConn_;
    // Runs parallel to loadedModes_: the same index in both describes the same load.
    std::vector<std::string> loadedNames_;
    std::vector<LoadSceneMode> loadedModes_;
};

// A build index is the position in the list: Start 0, Loading 1, Main 2, ReStart 3. ReStart is
// listed although it has no document, so a missing file shows up when the scene is loaded, not
// when the list is read.
TEST_F(SceneManagerTest, BuildListReadFromContent) {
    ASSERT_EQ(Scenes().BuildList().size(), 4u);
    EXPECT_EQ(Scenes().BuildIndexOf("Start"), 0);
    EXPECT_EQ(Scenes().BuildIndexOf("ReStart"), 3);
    EXPECT_EQ(Scenes().BuildIndexOf("Nope"), -1);
}

TEST_F(SceneManagerTest, BrokenBuildListIsLoggedAndRefused) {
    // The second entry is a number. One bad entry refuses the whole list: the size stays 4 rather
    // than becoming 1 for the valid "Start".
    WriteFile(dir_ / "scenes" / "BuildSettings.json", R"({"scenes": ["Start", 3]})");
    LogCapture log;
    EXPECT_FALSE(Scenes().LoadBuildList(dir_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BuildSettings.json"));
    EXPECT_EQ(Scenes().BuildList().size(), 4u);  // the previous list stays
}

TEST_F(SceneManagerTest, SyncLoadHappensAtEndOfFrame) {
    Scenes().LoadScene(0);
    // The call only queues the load; neither the scene nor its objects can be seen until the frame
    // ends.
    EXPECT_EQ(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(SceneObject::Find("GameEntry"), nullptr);
    Step();
    ASSERT_NE(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Start");
    EXPECT_EQ(Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_TRUE(Scenes().ActiveScene()->IsLoaded());
    EXPECT_NE(SceneObject::Find("GameEntry"), nullptr);
    EXPECT_NE(SceneObject::Find("Canvas/StartPanel/StartBtn"), nullptr);
    EXPECT_EQ(Count("Awake:entry"), 1);
    EXPECT_EQ(Count("Awake:panel"), 1);
    // Fatal on mismatch, because the next check reads element 0 of the parallel vector.
    ASSERT_EQ(loadedNames_, std::vector<std::string>{"Start"});
    EXPECT_EQ(loadedModes_[0], LoadSceneMode::Single);
    // Awake and OnEnable come before sceneLoaded; Start on the next frame.
    EXPECT_LT(IndexOf("OnEnable:panel"), IndexOf("sceneLoaded:Start"));
    // The scene came in at the end of the first frame, too late for that frame's Start calls.
    EXPECT_EQ(Count("Start:entry"), 0);
    Step();
    EXPECT_EQ(Count("Start:entry"), 1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    Scenes().LoadScene(0);
    Step();
    SceneObject* entry = SceneObject::Find("GameEntry");
    ASSERT_NE(entry, nullptr);
    // Moves the object out of "Start" into the persistent scene, so the single load below destroys
    // "panel" but leaves "entry" and this pointer valid.
    SceneObject::DontDestroyOnLoad(*entry);
    EXPECT_EQ(entry->GetScene(), &Scenes().PersistentScene());

    Scenes().LoadScene(1);
    Step();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Loading"});
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Loading");
    EXPECT_EQ(SceneObject::Find("Canvas"), nullptr);
    EXPECT_EQ(Count("OnDisable:panel"), 1);
    EXPECT_EQ(Count("OnDestroy:panel"), 1);
    EXPECT_EQ(Count("OnDestroy:entry"), 0);
    // Compares addresses: it must be the same object, not a new one with the same name.
    EXPECT_EQ(SceneObject::Find("GameEntry"), entry);
    EXPECT_NE(SceneObject::Find("LoadingBar"), nullptr);
    // Old objects go before the new ones wake.
    EXPECT_LT(IndexOf("OnDestroy:panel"), IndexOf("Awake:bar"));
    // sceneLoaded once per load.
    EXPECT_EQ(loadedNames_, (std::vector<std::string>{"Start", "Loading"}));
    // Further frames without a request must not repeat the event.
    Step(3);
    EXPECT_EQ(loadedNames_.size(), 2u);
}

// The probe's lookup in Awake finds its own object, so the scene's objects are registered before
// their components wake.
TEST_F(SceneManagerTest, AwakeSeesTheWholeRegisteredScene) {
    Scenes().LoadScene(1);
    Step();
    EXPECT_EQ(Count("found:LoadingBar"), 1);
    EXPECT_EQ(Count("missing:LoadingBar"), 0);
}

TEST_F(SceneManagerTest, AdditiveLoadAppendsAndKeepsActiveScene) {
    Scenes().LoadScene(0);
    Step();
    Scenes().LoadScene(2, LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start", "Main"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Start");
    EXPECT_EQ(loadedModes_.back(), LoadSceneMode::Additive);
    EXPECT_EQ(Count("OnDestroy:entry"), 0);
    EXPECT_NE(Scenes().GetSceneByBuildIndex(2), nullptr);
    // Two loaded scenes and the persistent one make three, with the persistent scene at the end.
    auto all = Scenes().AllScenes();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.back(), &Scenes().PersistentScene());
}

// Without an active scene a new object falls back to the persistent scene, so it has an owner even
// before the first load.
TEST_F(SceneManagerTest, NewObjectsGoToTheActiveScene) {
    SceneObject& before = SceneObject::Create("Early");
    EXPECT_EQ(before.GetScene(), &Scenes().PersistentScene());  // nothing loaded yet
    Scenes().LoadScene(0);
    Step();
    SceneObject& o = SceneObject::Create("Late");
    EXPECT_EQ(o.GetScene(), Scenes().ActiveScene());
}

// Progress goes through three values: 0 before a frame has run, 0.9 while activation is held back,
// and 1 once the scene is in. During the hold the old scene stays loaded and no component of the
// new one wakes.
TEST_F(SceneManagerTest, AsyncProgressHoldsAtNinetyUntilAllowed) {
    Scenes().LoadScene(0);
    Step();
    auto op = Scenes().LoadSceneAsync(2);
    // Has to be cleared before the first step, since an operation that is allowed to activate
    // finishes at the first end of frame.
    op->allowSceneActivation = false;
    int completed = 0;
    auto conn = op->completed.Connect([&] {
        ++completed;
        Journal().push_back("completed");
    });
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    EXPECT_FALSE(op->IsDone());
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Waiting longer must change nothing; the hold has no limit within these frames.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_EQ(Scenes().GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(Count("Awake:home"), 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Start"});

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Main"});
    EXPECT_EQ(Count("Awake:home"), 1);
    EXPECT_EQ(Count("OnDestroy:entry"), 1);
    // The operation's own listeners hear of the load before the manager's sceneLoaded listeners
    // do.
    EXPECT_LT(IndexOf("completed"), IndexOf("sceneLoaded:Main"));
    Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(loadedNames_, (std::vector<std::string>{"Start", "Main"}));
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartIsDoneAtTheFirstEndOfFrame) {
    // Even with activation allowed, the operation is unfinished on return, which gives the caller
    // time to connect to its completed signal.
    auto op = Scenes().LoadSceneAsync(1);
    EXPECT_FALSE(op->IsDone());
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Loading"});
}

TEST_F(SceneManagerTest, AsyncOperationKeepsRunningWhenTheCallerDropsIt) {
    // The returned handle is dropped at once, so the load can finish only if the manager keeps the
    // operation alive itself.
    Scenes().LoadSceneAsync(1);
    Step();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Loading"});
}

TEST_F(SceneManagerTest, UnloadRunsOnDisableAndOnDestroy) {
    Scenes().LoadScene(0);
    Step();
    Scenes().LoadScene(1, LoadSceneMode::Additive);
    Step();
    std::vector<std::string> unloaded;
    auto conn = Scenes().sceneUnloaded.Connect([&](Scene& s) { unloaded.push_back(s.Name()); });
    // The argument is a build index, not a position among the loaded scenes. Scene 0 is the active
    // one here, so unloading it also has to pass the active role to "Loading".
    auto op = Scenes().UnloadSceneAsync(0);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Count("OnDestroy:entry"), 0);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(Count("OnDisable:entry"), 1);
    EXPECT_EQ(Count("OnDestroy:entry"), 1);
    EXPECT_EQ(Count("OnDestroy:panel"), 1);
    EXPECT_EQ(Count("OnDestroy:bar"), 0);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Start"});
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Loading"});
    ASSERT_NE(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Loading");
    EXPECT_EQ(SceneObject::Find("GameEntry"), nullptr);
}

// The operation still completes, so a caller waiting on it is not stuck. The line is logged as
// information, not as an error.
TEST_F(SceneManagerTest, UnloadOfASceneNotLoadedIsLoggedAndDone) {
    LogCapture log;
    auto op = Scenes().UnloadSceneAsync(2);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UnloadSceneAsync(2): scene 'Main' is not loaded"));
}

TEST_F(SceneManagerTest, BrokenSceneDocumentIsLoggedAndTheLoadedScenesStay) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The first text breaks the grammar with a doubled comma. The second is well-formed, but 1e400
    // exceeds the largest double, about 1.8e308, so it fails by a different route and gives a
    // different message.
    const Case cases[] = {
        {R"({"name": "Main", "objects": [ {"name": "Home",, } ]})", "scene Main.json: parse error at byte "},
        {R"({"name": "Main", "objects": [ {"layer": 1e400} ]})",
         "scene Main.json: cannot be read: number overflow parsing '1e400'"},
    };
    Scenes().LoadScene(0);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(dir_ / "scenes" / "Main.json", c.text);
        LogCapture log;
        Scenes().LoadScene(2);
        Step();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        // Two error lines are expected: one with the document and the reason, one with the call
        // that asked for it.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadScene(2)"));
        EXPECT_FALSE(log.Contains("scene loading failed"));
        EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Start"});
        EXPECT_EQ(Count("OnDestroy:entry"), 0);
        // The single name is from the first load of "Start"; a refused document sends no
        // sceneLoaded.
        EXPECT_EQ(loadedNames_.size(), 1u);
    }
}

// Index 3 is listed but has no document. A failed asynchronous load still reaches progress 1 and
// signals completed once, so IsDone means finished, not loaded; sceneLoaded is what stays silent.
TEST_F(SceneManagerTest, MissingSceneDocumentIsLoggedAndSurvived) {
    LogCapture log;
    Scenes().LoadScene(3);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene ReStart.json: cannot read"));
    EXPECT_TRUE(Scenes().LoadedScenes().empty());

    log.Clear();
    auto op = Scenes().LoadSceneAsync(3);
    int completed = 0;
    auto conn = op->completed.Connect([&] { ++completed; });
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadSceneAsync(3): scene 'ReStart' was not loaded"));
    EXPECT_TRUE(loadedNames_.empty());
}

TEST_F(SceneManagerTest, DocumentThatIsNotASceneIsRefused) {
    // Valid JSON, but without the "objects" list that the fixture's scene documents have.
    WriteFile(dir_ / "scenes" / "Main.json", R"({"name": "Main", "root": {}})");
    LogCapture log;
    auto op = Scenes().LoadSceneAsync(2);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene Main.json: not a scene document"));
    EXPECT_TRUE(Scenes().LoadedScenes().empty());
}

// The list has four entries, so 17, -1 and 9 all lie outside 0 to 3. The asynchronous call still
// returns an operation, and it finishes like any other.
TEST_F(SceneManagerTest, BadBuildIndexIsLoggedAndIgnored) {
    LogCapture log;
    Scenes().LoadScene(17);
    Scenes().LoadScene(-1);
    auto op = Scenes().LoadSceneAsync(9);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadScene: no scene with build index 17"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadSceneAsync: no scene with build index 9"));
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(Scenes().LoadedScenes().empty());
}

TEST_F(SceneManagerTest, LoadRequestedDuringSceneLoadedWaitsForTheNextFrame) {
    // The name check keeps the handler from asking again when "Loading" itself arrives. If the
    // nested request were served at once, the first step would already end with "Loading".
    auto conn = Scenes().sceneLoaded.Connect([&](Scene& s, LoadSceneMode) {
        if (s.Name() == "Start")
            Scenes().LoadScene(1);
    });
    Scenes().LoadScene(0);
    Step();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Start"});
    Step();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Loading"});
}

TEST_F(SceneManagerTest, MoveToPersistentOfAChildMovesItsRootWithAWarning) {
    Scenes().LoadScene(0);
    Step();
    SceneObject* btn = SceneObject::Find("Canvas/StartPanel/StartBtn");
    ASSERT_NE(btn, nullptr);
    LogCapture log;
    // The button sits two levels below Canvas. The whole Canvas tree moves with it, so its parent
    // chain and path stay intact through the next load.
    Scenes().MoveToPersistent(*btn);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a root object"));
    SceneObject* canvas = SceneObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(btn->GetScene(), &Scenes().PersistentScene());
    Scenes().LoadScene(2);
    Step();
    EXPECT_EQ(SceneObject::Find("Canvas/StartPanel/StartBtn"), btn);
    EXPECT_EQ(Count("OnDestroy:panel"), 0);
    // GameEntry is a separate root that was not moved, so it goes with its scene.
    EXPECT_EQ(Count("OnDestroy:entry"), 1);
}

TEST_F(SceneManagerTest, UnloadAllDestroysEverySceneWithCallbacks) {
    Scenes().LoadScene(0);
    Step();
    SceneObject::DontDestroyOnLoad(*SceneObject::Find("GameEntry"));
    Scenes().LoadScene(2, LoadSceneMode::Additive);
    Step();
    // Takes effect within the call, with no frame in between, and empties the persistent scene
    // too.
    Scenes().UnloadAll();
    EXPECT_EQ(Count("OnDestroy:entry"), 1);
    EXPECT_EQ(Count("OnDestroy:panel"), 1);
    EXPECT_EQ(Count("OnDestroy:home"), 1);
    EXPECT_TRUE(Scenes().LoadedScenes().empty());
    EXPECT_EQ(Scenes().PersistentScene().RootCount(), 0u);
    EXPECT_EQ(SceneObject::Find("GameEntry"), nullptr);
}

TEST_F(SceneManagerTest, EngineTeardownRunsOnDestroyOfEveryObject) {
    Scenes().LoadScene(0);
    Step();
    SceneObject::DontDestroyOnLoad(*SceneObject::Find("GameEntry"));
    // The handler has to be disconnected before the engine goes. TearDown then resets a headless_
    // that is already empty, which does nothing.
    loadedConn_.Reset();
    headless_.reset();
    engine_ = nullptr;
    EXPECT_EQ(Count("OnDestroy:entry"), 1);
    EXPECT_EQ(Count("OnDestroy:panel"), 1);
}

}  // namespace
