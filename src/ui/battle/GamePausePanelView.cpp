/*
 * Looks up the pause screen's buttons and sound marks by path on top of the skill view, and shows
 * one mark or the other for the sound state.
 */
#include "ui/battle/GamePausePanelView.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

// A missing mark is logged and returned as null, which SetAudio tolerates.
engine::SceneObject* FindMark(engine::SceneObject& root, const char* path) {
    engine::SceneObject* found = root.FindChild(path);
    if (!found)
        engine::Log::Error(root.Name() + ": missing " + path);
    return found;
}

}  // namespace

void GamePausePanelView::Init() {
    // Has to be set before the base Init runs, so that Init sees it even if the value was changed
    // after construction.
    showPassitiveSkill = true;
    SkillContentView::Init();
    engine::SceneObject& root = GetObject();
    exitBtn_ = FindComponent<UIButton>(root, "Panel/Dynamic/ExitBtn");
    goonBtn_ = FindComponent<UIButton>(root, "Panel/Dynamic/GoonBtn");
    audioBtn_ = FindComponent<UIButton>(root, "Panel/Dynamic/AudioBtn");
    audioOn_ = FindMark(root, "Panel/Dynamic/AudioBtn/AudioOn");
    audioOff_ = FindMark(root, "Panel/Dynamic/AudioBtn/AudioOff");
}

void GamePausePanelView::SetAudio(bool on) {
    if (audioOn_)
        audioOn_->SetActive(on);
    if (audioOff_)
        audioOff_->SetActive(!on);
}

void GamePausePanelView::Dispose() {
    exitBtn_ = goonBtn_ = audioBtn_ = nullptr;
    audioOn_ = audioOff_ = nullptr;
    SkillContentView::Dispose();
}

}  // namespace Game
