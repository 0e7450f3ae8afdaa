#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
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
    Scene& SceneForNewObjects();
    void MoveToPersistent(SceneObject& root);

    // Engine hook, end of every frame: pending loads, activations and unloads.
    void EndOfFrame();
    // Engine shutdown: destroys every scene at once.
    void UnloadAll();

  private:
    struct Pending;
    std::unique_ptr<Scene> Build(int index);  // logs and returns null on failure
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void Unload(Scene& scene);

    std::filesystem::path contentDir_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace engine
