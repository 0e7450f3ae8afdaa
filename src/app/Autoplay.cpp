#include "app/Autoplay.h"

#include "core/State.h"
#include "core/behaviours/StartPanelBehaviour.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIButton.h"

namespace Game::App {
namespace {

// Half a second on the start screen first, as a person would take.
constexpr int kPressAfterFrames = 30;

StartPanelBehaviour* FindStartPanel(engine::Engine& engine) {
    for (engine::Scene* s : engine.Scenes().AllScenes())
        for (engine::SceneObject* root : s->Roots())
            if (auto* panel = root->GetComponentInChildren<StartPanelBehaviour>())
                return panel;
    return nullptr;
}

}  // namespace

Autoplay::Autoplay() {
    stateChanged_ = EventManager::GameStateChangedEvent.Subscribe([this](Core::State* state) {
        std::string name = state ? state->Name() : "null";
        states_.push_back(name);
        if (name == "GamePlayState" && !reachedPlay_) {
            reachedPlay_ = true;
            framesToPlay_ = frame_;
            engine::Log::Info("autoplay: reached GamePlayState after " + std::to_string(frame_) + " frames");
        }
    });
}

Autoplay::~Autoplay() {
    stateChanged_.Release();
}

void Autoplay::OnFrame(engine::Engine& engine) {
    ++frame_;
    if (pointerDown_) {
        engine::Vec2 p = engine.GetInput().PointerPosition();
        engine.GetInput().PushPointer(0, p.x, p.y, engine::PointerPhase::Up);
        pointerDown_ = false;
        return;
    }
    if (pressFrame_ < 0 && frame_ >= kPressAfterFrames)
        PressStart(engine);
}

void Autoplay::PressStart(engine::Engine& engine) {
    StartPanelBehaviour* panel = FindStartPanel(engine);
    UIButton* button = panel ? panel->StartButton() : nullptr;
    auto* rect = button ? button->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->GetObject().ActiveInHierarchy())
        return;
    engine::Vec2 c = rect->ScreenCenter();
    engine.GetInput().PushPointer(0, c.x, c.y, engine::PointerPhase::Down);
    pointerDown_ = true;
    pressFrame_ = frame_;
    engine::Log::Info("autoplay: pressing the start button");
}

std::string Autoplay::Summary(int frames) const {
    std::string path;
    for (auto& s : states_)
        path += (path.empty() ? "" : " -> ") + s;
    if (reachedPlay_)
        return "autoplay: reached GamePlayState after " + std::to_string(framesToPlay_) + " frames (" + path +
               ")";
    if (pressFrame_ < 0)
        return "autoplay: failed: no start button to press in " + std::to_string(frames) + " frames";
    return "autoplay: failed: pressed start at frame " + std::to_string(pressFrame_) +
           " but did not reach GamePlayState in " + std::to_string(frames) +
           " frames (states: " + (path.empty() ? "none" : path) + ")";
}

}  // namespace Game::App
