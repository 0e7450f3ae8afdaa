#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

namespace Game {

// Loads scenes for the game: synchronous loads with a one-shot loaded callback, and asynchronous loads
// that report a smoothed percentage and hand over once the bar is full.
class SceneMgr : public Singleton<SceneMgr> {
  public:
    using LoadedCallback = std::function<void(engine::Scene&, engine::LoadSceneMode)>;
    using ProgressCallback = std::function<void(int)>;

    void LoadScene(int index, LoadedCallback callBack);
    void LoadScene(const std::string& sceneName, LoadedCallback callBack);
    void LoadSceneAsync(int index, ProgressCallback progress, std::function<void()> finish, bool active);
    void LoadSceneAsync(const std::string& sceneName, ProgressCallback progress, std::function<void()> finish,
                        bool active);
    // Lets the engine activate the scene that was loaded asynchronously.
    void ComeInScene();

    void Awake() override;
    void OnDestroy() override;

    // Reported percentage of the running asynchronous load (tests, diagnostics).
    int ReportedProgress() const { return reported_; }

  private:
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void Notify(int value);
    engine::Routine LoadingRoutine(int index, bool active);

    std::vector<ProgressCallback> ProgressValueNotify;
    std::function<void()> AsyncFinish;
    std::shared_ptr<engine::AsyncOperation> AsyncOperation;
    LoadedCallback m_LoadedCallBack;
    engine::Connection sceneLoadedConnection_;
    int reported_ = 0;
};

}  // namespace Game
