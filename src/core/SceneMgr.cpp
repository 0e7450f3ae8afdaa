/*
 * Runs two kinds of scene load. A synchronous load stores one callback and calls it from the
 * engine's sceneLoaded signal. An asynchronous load starts LoadingRoutine, which holds back
 * activation, counts the reported percentage up for the subscribers, then sets activation as the
 * caller asked and runs the finish callback once the operation is done. Both kinds keep their
 * callbacks in members, so a newer load of the same kind replaces those still pending.
 */
#include "core/SceneMgr.h"

#include <algorithm>
#include <cmath>

#include "core/Notify.h"
#include "engine/log/Log.h"

namespace Game {

void SceneMgr::Awake() {
    // The object has to outlive the scene being replaced, since it holds the pending callbacks and
    // the loading routine.
    engine::SceneObject::DontDestroyOnLoad(GetObject());
}

void SceneMgr::OnDestroy() {
    ProgressValueNotify.clear();
    // The connected lambda captures this, so the connection must not outlast the object.
    sceneLoadedConnection_.Reset();
}

void SceneMgr::LoadScene(int index, LoadedCallback callBack) {
    auto& scenes = engine::Engine::Get().Scenes();
    scenes.LoadScene(index, engine::LoadSceneMode::Single);
    sceneLoadedConnection_ = scenes.sceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
    m_LoadedCallBack = std::move(callBack);
}

void SceneMgr::LoadScene(const std::string& sceneName, LoadedCallback callBack) {
    int index = engine::Engine::Get().Scenes().BuildIndexOf(sceneName);
    // A name outside the build list ends here: nothing is loaded and callBack is never called.
    if (index < 0) {
        engine::Log::Error("scene " + sceneName + " is not in the build list");
        return;
    }
    LoadScene(index, std::move(callBack));
}

void SceneMgr::SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // One call, for the next scene that finishes loading.
    sceneLoadedConnection_.Reset();
    // Moved out and cleared before the call, so the callback can start another LoadScene without
    // its new callback being wiped afterwards.
    auto callback = std::move(m_LoadedCallBack);
    m_LoadedCallBack = nullptr;
    if (callback)
        callback(scene, mode);
}

void SceneMgr::LoadSceneAsync(int index, ProgressCallback progress, std::function<void()> finish,
                              bool active) {
    StartRoutine(LoadingRoutine(index, active));
    int zero = 0;
    // The starting 0 goes straight to the new callback; the routine's own reports begin at 1.
    // Going through InvokeGuarded, a throw here is logged and the rest of the setup still runs.
    if (progress)
        Core::InvokeGuarded(progress, zero);
    ProgressValueNotify.clear();
    if (progress)
        ProgressValueNotify.push_back(std::move(progress));
    AsyncFinish = std::move(finish);
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, ProgressCallback progress,
                              std::function<void()> finish, bool active) {
    int index = engine::Engine::Get().Scenes().BuildIndexOf(sceneName);
    if (index < 0) {
        engine::Log::Error("scene " + sceneName + " is not in the build list");
        return;
    }
    LoadSceneAsync(index, std::move(progress), std::move(finish), active);
}

void SceneMgr::ComeInScene() {
    // Null until the first asynchronous load has started, in which case there is nothing to
    // activate.
    if (AsyncOperation)
        AsyncOperation->allowSceneActivation = true;
}

void SceneMgr::Notify(int value) {
    // A copy: a subscriber may change the list.
    auto subscribers = ProgressValueNotify;
    for (auto& s : subscribers)
        Core::InvokeGuarded(s, value);
}

engine::Routine SceneMgr::LoadingRoutine(int index, bool active) {
    AsyncOperation = engine::Engine::Get().Scenes().LoadSceneAsync(index, engine::LoadSceneMode::Single);
    AsyncOperation->allowSceneActivation = false;
    // The routine follows its own operation through this copy, even if a later load replaces the
    // member.
    std::shared_ptr<engine::AsyncOperation> op = AsyncOperation;
    reported_ = 0;
    int target = 0;
    for (;;) {
        if (op->IsDone()) {
            // Emptied before the call for the same reason as in SceneLoaded: finish may start the
            // next load and store a new AsyncFinish.
            auto finish = std::move(AsyncFinish);
            AsyncFinish = nullptr;
            if (finish)
                finish();
            co_return;
        }
        target = static_cast<int>(std::clamp(op->Progress() / 0.9f, 0.f, 1.f)) * 100;
        // Steps by one with a pause after each, so subscribers see every number in between rather
        // than a jump.
        while (reported_ < target) {
            ++reported_;
            Notify(reported_);
            co_await engine::WaitSeconds{0.01};
        }
        if (reported_ > 94) {
            co_await engine::WaitSeconds{0.65};
            Notify(reported_);
            op->allowSceneActivation = active;
            // Subscribers are dropped after this last report, so later passes of the loop, which
            // go on until the operation is done, notify nobody.
            ProgressValueNotify.clear();
        }
        co_await engine::WaitFrame{};
    }
}

}  // namespace Game
