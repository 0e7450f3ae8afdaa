#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Signal.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of an asynchronous scene load or unload. A load reports at most 0.9 while activation is held
// back; once allowed, the scene is activated at the end of a frame and the operation is done (1.0).
class AsyncOperation {
  public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    Signal<> completed;

  private:
    friend class SceneManager;
    float progress_ = 0.f;
    bool done_ = false;
};

// Scenes by build index. Loading and unloading happen at the end of a frame, never in the middle of
// the callbacks that asked for them.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    // Index → scene name; the document of a scene is <content>/scenes/<name>.json.
    void SetBuildList(std::vector<std::string> names);
    // Reads <content>/scenes/BuildSettings.json ({"scenes": ["Start", ...]}); false (logged) if broken.
    bool LoadBuildList(const std::filesystem::path& contentDir);
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;  // -1 if not in the build list
    void SetContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }

    // Synchronous load: the scene replaces (Single) or joins (Additive) the loaded ones at the end of
    // this frame; sceneLoaded is raised then. A bad index is logged and ignored.
    void LoadScene(int index, LoadSceneMode mode = LoadSceneMode::Single);
    // At the first end of frame after the call the document is read (progress 0.9); the scene is
    // activated at the first end of frame where allowSceneActivation is true (the same one if it already
    // is): done, progress 1, `completed`, then sceneLoaded. A bad index or a missing or broken document
    // is logged and the operation ends done (progress 1, `completed` raised) without a scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
    // At the end of the frame: destroys the scene's objects (OnDisable/OnDestroy run), raises
    // sceneUnloaded, done. A scene that is not loaded is only noted in the log.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int index);

    Scene* ActiveScene() const;
    Scene& PersistentScene() { return *persistent_; }
    Scene* GetSceneByBuildIndex(int index) const;
    std::vector<Scene*> LoadedScenes() const;  // persistent scene excluded
    // Loaded scenes first, then the persistent one.
    std::vector<Scene*> AllScenes() const;

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene&> sceneUnloaded;

    // The scene new root objects go to: the active scene, or the persistent one if none is loaded.
    // (While a scene is built or replaced: that scene.)
    Scene& SceneForNewObjects();
    // DontDestroyOnLoad: moves a root object to the persistent scene. For a non-root object a warning is
    // logged and its root is moved.
    void MoveToPersistent(SceneObject& root);

    // Engine hook, end of every frame: pending loads, activations and unloads.
    void EndOfFrame();
    // Engine shutdown: destroys every object of every scene, the persistent one last (OnDestroy runs; no
    // signals are raised); pending loads are dropped.
    void UnloadAll();

  private:
    struct Pending;
    bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(buildList_.size()); }
    std::filesystem::path ContentDir() const;  // contentDir_, else the engine's
    // Reads and parses <content>/scenes/<name>.json; logs and returns null on failure.
    std::shared_ptr<const nlohmann::json> ReadDocument(int index) const;
    // True when the pending entry is finished.
    bool Process(Pending& p);
    // Single: unloads the loaded scenes; then builds the document into a new loaded scene (Awake runs
    // once it is registered and marked loaded). Raises no signal.
    Scene* Activate(int index, const nlohmann::json& doc, LoadSceneMode mode);
    // Destroys the scene's objects, raises sceneUnloaded and drops the scene.
    void Unload(Scene& scene);
    Scene* FirstLoadedOtherThan(const Scene* scene) const;

    std::filesystem::path contentDir_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Pending>> pending_;
    Scene* active_ = nullptr;       // one of loaded_, or null
    Scene* buildTarget_ = nullptr;  // while a scene is being built or replaced: where new roots go
};

}  // namespace engine
