/*
 * Loads and unloads scenes whose JSON documents are named in a build list. Load and unload
 * requests are only queued; EndOfFrame hands them to Process, which reads the document and lets
 * Activate build the scene, or calls Unload. A request that is not finished returns to the queue
 * for the next frame. The persistent scene is kept outside loaded_, so scene changes do not touch
 * it. active_ and buildTarget_ are plain pointers that decide where new objects land, and active_
 * is moved off a scene before that scene is freed.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuilder.h"

namespace engine {
namespace fs = std::filesystem;

// One queued request. Unload ignores mode, and a LoadAsync or Unload index may lie outside the
// build list, so Process checks it again.
struct SceneManager::Pending {
    enum class Kind { Load, LoadAsync, Unload };
    Kind kind;
    int index;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;         // async kinds
    std::shared_ptr<const nlohmann::json> doc;  // LoadAsync: parsed, waiting for activation
};

namespace {

const char* ModeName(LoadSceneMode mode) {
    return mode == LoadSceneMode::Single ? "Single" : "Additive";
}

}  // namespace

// Index -1 matches no build list entry, and the scene counts as loaded from the start because no
// load step runs for it.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent_->SetLoaded(true);
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

bool SceneManager::LoadBuildList(const fs::path& contentDir) {
    fs::path file = contentDir / "scenes" / "BuildSettings.json";
    TemplateDocument doc = TemplateBuilder::ParseFile(file, "build list");
    if (!doc)
        return false;
    // A document that is not an object gets the same end iterator as a missing key, so one test
    // covers both.
    auto it = doc->is_object() ? doc->find("scenes") : doc->end();
    if (it == doc->end() || !it->is_array()) {
        Log::Error("build list BuildSettings.json: expected {\"scenes\": [\"Start\", ...]}");
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& n = (*it)[i];
        // One bad entry rejects the whole list: ["Start", ""] fails at scene #1.
        if (!n.is_string() || n.get<std::string>().empty()) {
            Log::Error("build list BuildSettings.json: scene #" + std::to_string(i) + " is not a scene name");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    // Stored only after every check has passed, so a failed call leaves the earlier list and
    // directory in use.
    contentDir_ = contentDir;
    SetBuildList(std::move(names));
    return true;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name)
            return static_cast<int>(i);
    return -1;
}

// The directory of the last successful LoadBuildList wins over the engine's configured one.
fs::path SceneManager::ContentDir() const {
    if (!contentDir_.empty())
        return contentDir_;
    if (Engine* e = Engine::TryGet())
        return e->Config().contentDir;
    return {};
}

void SceneManager::LoadScene(int index, LoadSceneMode mode) {
    if (!ValidIndex(index)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(index) + " (the build list has " +
                   std::to_string(buildList_.size()) + ")");
        return;
    }
    pending_.push_back(
        std::make_unique<Pending>(Pending{Pending::Kind::Load, index, mode, nullptr, nullptr}));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // A bad index is still queued after the error, so that the operation ends and its completed
    // signal fires in EndOfFrame, when the caller has had time to connect.
    if (!ValidIndex(index))
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(index) +
                   " (the build list has " + std::to_string(buildList_.size()) + ")");
    pending_.push_back(
        std::make_unique<Pending>(Pending{Pending::Kind::LoadAsync, index, mode, op, nullptr}));
    return op;
}

// The index is not checked here; Process logs one that is unknown or not loaded and still
// completes the operation.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back(
        std::make_unique<Pending>(Pending{Pending::Kind::Unload, index, LoadSceneMode::Single, op, nullptr}));
    return op;
}

Scene* SceneManager::ActiveScene() const {
    if (active_)
        return active_;
    return loaded_.empty() ? nullptr : loaded_.front().get();
}

// When a scene was loaded additively more than once, the earliest one still loaded is found. The
// persistent scene is not searched.
Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    for (auto& s : loaded_)
        if (s->BuildIndex() == index)
            return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(loaded_.size());
    for (auto& s : loaded_)
        out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out = LoadedScenes();
    out.push_back(persistent_.get());
    return out;
}

// A scene being built comes first, then the active one; the persistent scene takes objects created
// when no scene is loaded.
Scene& SceneManager::SceneForNewObjects() {
    if (buildTarget_)
        return *buildTarget_;
    if (Scene* s = ActiveScene())
        return *s;
    return *persistent_;
}

void SceneManager::MoveToPersistent(SceneObject& object) {
    // Scenes own only roots, so a child cannot move alone: its whole tree goes along.
    SceneObject* root = &object;
    if (root->Parent()) {
        while (root->Parent())
            root = root->Parent();
        Log::Warning("DontDestroyOnLoad: '" + object.Path() + "' is not a root object; its root '" +
                     root->Name() + "' survives scene changes instead");
    }
    Scene* from = root->GetScene();
    if (from == persistent_.get())
        return;
    std::unique_ptr<SceneObject> owned = from ? from->TakeRoot(*root) : nullptr;
    if (!owned) {
        Log::Error("DontDestroyOnLoad: '" + root->Name() + "' is not a root of any scene");
        return;
    }
    persistent_->AddRoot(std::move(owned));
}

// The index must be valid, as buildList_ is read directly. Entry "Start" is read from
// scenes/Start.json under the content directory. Null means the document could not be used; a
// differing "name" inside only warns, and the build list's name stands.
std::shared_ptr<const nlohmann::json> SceneManager::ReadDocument(int index) const {
    const std::string& name = buildList_[index];
    fs::path file = ContentDir() / "scenes" / (name + ".json");
    std::string docName = file.filename().string();
    TemplateDocument doc = TemplateBuilder::ParseFile(file, "scene", docName);
    if (!doc || !TemplateBuilder::IsSceneDocument(*doc, docName))
        return nullptr;
    if (auto it = doc->find("name"); it != doc->end() && (!it->is_string() || it->get<std::string>() != name))
        Log::Warning("scene " + docName + ": its \"name\" is " + it->dump() + "; the build list calls it '" +
                     name + "'");
    return doc;
}

void SceneManager::EndOfFrame() {
    // Requests made while this runs (by Awake, OnDestroy, sceneLoaded handlers) wait for the next frame.
    auto work = std::move(pending_);
    pending_.clear();
    std::vector<std::unique_ptr<Pending>> waiting;
    for (auto& p : work) {
        // Stays true if Process throws, so a failing request is dropped instead of being retried
        // every frame.
        bool finished = true;
        try {
            finished = Process(*p);
        } catch (const std::exception& e) {
            Log::Error(std::string("scene loading failed: ") + e.what());
        } catch (...) {
            Log::Error("scene loading failed");
        }
        if (!finished)
            waiting.push_back(std::move(p));
        else if (p->op && !p->op->done_) {  // a step threw: end the operation rather than leave it hanging
            p->op->progress_ = 1.f;
            p->op->done_ = true;
        }
    }
    // Unfinished requests go ahead of the new ones: if A waits and C is requested meanwhile, the
    // queue becomes A, C.
    for (auto& p : pending_)
        waiting.push_back(std::move(p));
    pending_ = std::move(waiting);
}

// Returns false only for a LoadAsync whose document is ready but whose activation is held back.
bool SceneManager::Process(Pending& p) {
    switch (p.kind) {
        case Pending::Kind::Load: {
            auto doc = ReadDocument(p.index);
            if (!doc) {
                Log::Error("LoadScene(" + std::to_string(p.index) + "): scene '" + buildList_[p.index] +
                           "' was not loaded; the loaded scenes stay");
                return true;
            }
            Scene* scene = Activate(p.index, *doc, p.mode);
            LoadSceneMode mode = p.mode;
            Guarded("sceneLoaded handler", [&] { sceneLoaded.Emit(*scene, mode); });
            return true;
        }
        case Pending::Kind::LoadAsync: {
            AsyncOperation& op = *p.op;
            // Read once and kept in p.doc; a held-back request skips this block in later frames.
            if (!p.doc) {
                if (ValidIndex(p.index))
                    p.doc = ReadDocument(p.index);
                if (!p.doc) {
                    if (ValidIndex(p.index))  // a bad index was logged by LoadSceneAsync itself
                        Log::Error("LoadSceneAsync(" + std::to_string(p.index) + "): scene '" +
                                   buildList_[p.index] +
                                   "' was not loaded; the operation ends without a scene");
                    op.progress_ = 1.f;
                    op.done_ = true;
                    Guarded("AsyncOperation completed handler", [&] { op.completed.Emit(); });
                    return true;
                }
                // Progress stays at 0.9 while activation is held back and goes to 1 once the scene
                // is built.
                op.progress_ = 0.9f;
            }
            if (!op.allowSceneActivation)
                return false;
            auto doc = std::move(p.doc);
            Scene* scene = Activate(p.index, *doc, p.mode);
            // Set before the handlers run, so they see a finished operation.
            op.progress_ = 1.f;
            op.done_ = true;
            LoadSceneMode mode = p.mode;
            Guarded("AsyncOperation completed handler", [&] { op.completed.Emit(); });
            Guarded("sceneLoaded handler", [&] { sceneLoaded.Emit(*scene, mode); });
            return true;
        }
        case Pending::Kind::Unload: {
            AsyncOperation& op = *p.op;
            if (Scene* scene = GetSceneByBuildIndex(p.index))
                Unload(*scene);
            else  // e.g. a Single load of the same frame already replaced it
                Log::Info(
                    "UnloadSceneAsync(" + std::to_string(p.index) + "): " +
                    (ValidIndex(p.index) ? "scene '" + buildList_[p.index] + "'" : std::string("the scene")) +
                    " is not loaded");
            op.progress_ = 1.f;
            op.done_ = true;
            Guarded("AsyncOperation completed handler", [&] { op.completed.Emit(); });
            return true;
        }
    }
    return true;
}

Scene* SceneManager::Activate(int index, const nlohmann::json& doc, LoadSceneMode mode) {
    auto owned = std::make_unique<Scene>(buildList_[index], index);
    Scene* scene = owned.get();
    Scene* outerTarget = buildTarget_;
    // Objects created by OnDestroy callbacks of the scenes going away land in the new scene.
    buildTarget_ = scene;
    if (mode == LoadSceneMode::Single) {
        // The new scene is not in loaded_ yet, so this loop cannot unload it.
        while (!loaded_.empty())
            Unload(*loaded_.front());
        active_ = nullptr;
    }
    loaded_.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !active_)
        active_ = scene;
    Log::Trace("loading scene " + scene->Name() + " (" + ModeName(mode) + ")");
    {
        SceneObject::BuildScope scope;  // Awake and OnEnable run when it closes: scene registered and loaded
        if (Engine* e = Engine::TryGet())
            TemplateBuilder(e->Registry()).BuildScene(doc, scene->Name() + ".json", scene);
        else
            Log::Error("scene " + scene->Name() + ".json: no engine to build it with");
        scene->SetLoaded(true);
        // Restored before the callbacks run: objects that Awake creates during an Additive load go
        // to the active scene, not necessarily to the new one.
        buildTarget_ = outerTarget;
    }
    return scene;
}

Scene* SceneManager::FirstLoadedOtherThan(const Scene* scene) const {
    for (auto& s : loaded_)
        if (s.get() != scene)
            return s.get();
    return nullptr;
}

void SceneManager::Unload(Scene& scene) {
    // Moved on first so that the destroy callbacks find another loaded scene active, if there is
    // one.
    if (active_ == &scene)
        active_ = FirstLoadedOtherThan(&scene);
    scene.DestroyAll();
    scene.SetLoaded(false);
    // Handlers still get a live Scene object, though its roots are gone.
    Guarded("sceneUnloaded handler", [&] { sceneUnloaded.Emit(scene); });
    // Searched for only now, as callbacks and handlers may have changed loaded_.
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& u) { return u.get() == &scene; });
    if (it != loaded_.end()) {
        // Taken out of the list before it is freed at the end of this block, so the Scene
        // destructor runs when loaded_ no longer holds it.
        auto doomed = std::move(*it);
        loaded_.erase(it);
    }
    // Repeated so that active_ cannot be left on the freed scene, whatever ran in between.
    if (active_ == &scene)
        active_ = FirstLoadedOtherThan(&scene);
}

void SceneManager::UnloadAll() {
    pending_.clear();
    buildTarget_ = nullptr;
    // Engine teardown: no signals. The loaded scenes last-loaded first, then the persistent one; objects
    // that callbacks create meanwhile are swept by the next round.
    for (int round = 0; round < 4; ++round) {
        while (!loaded_.empty()) {
            Scene* s = loaded_.back().get();
            active_ = FirstLoadedOtherThan(s);
            s->DestroyAll();
            s->SetLoaded(false);
            auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& u) { return u.get() == s; });
            if (it != loaded_.end()) {
                auto doomed = std::move(*it);
                loaded_.erase(it);
            }
        }
        active_ = nullptr;
        persistent_->DestroyAll();
        // Stops early once nothing is left. The limit of four rounds ends teardown even if
        // callbacks keep creating objects.
        if (loaded_.empty() && persistent_->RootCount() == 0)
            break;
    }
    // Drops requests that the callbacks made during teardown.
    pending_.clear();
}

}  // namespace engine
