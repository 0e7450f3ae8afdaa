/*
 * Binds the HUD's widgets to the objects of its layout and passes on frame ticks, focus changes
 * and pause keys. Init has to run before the accessors return anything but null, and Dispose puts
 * them back to null. The view decides nothing itself: the panel connects to its signals and
 * switches listenKeys on and off.
 */
#include "ui/battle/GamePlayingPanelView.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void GamePlayingPanelView::Init() {
    // The HUD shows the weapons and passives only; the bonus list belongs to the pause screen.
    showPassitiveSkill = false;
    SkillContentView::Init();
    engine::SceneObject& root = GetObject();
    // The paths start below the root object and must match the object names in the layout.
    pauseBtn_ = FindComponent<UIButton>(root, "TopRight/PauseBtn");
    killCount_ = FindComponent<engine::Text>(root, "TopLeft/KillPlate/KillCount");
    coinCount_ = FindComponent<engine::Text>(root, "TopLeft/CoinPlate/CoinCount");
    gameTimeText_ = FindComponent<engine::Text>(root, "TopCenter/TimerPlate/GameTimeText");
    playerLevel_ = FindComponent<engine::Text>(root, "ExpBar/LevelBadge/PlayerLevel");
    playerLevelBar_ = FindComponent<engine::Image>(root, "ExpBar/PlayerLevelBar");
    hurtCountRect_ = FindComponent<engine::RectTransform>(root, "HurtCountRect");
}

// The widgets are not owned here, so the pointers are only cleared.
void GamePlayingPanelView::Dispose() {
    listenKeys = false;
    pauseBtn_ = nullptr;
    killCount_ = coinCount_ = gameTimeText_ = playerLevel_ = nullptr;
    playerLevelBar_ = nullptr;
    hurtCountRect_ = nullptr;
    SkillContentView::Dispose();
}

void GamePlayingPanelView::PlayerExpBar(float fill) {
    // A value outside the range is cut off, so 1.2 draws a full bar.
    if (playerLevelBar_)
        playerLevelBar_->fillAmount = std::clamp(fill, 0.f, 1.f);
}

void GamePlayingPanelView::Update() {
    // Sent even when the keys are off, because the panel opens its waiting screens from it. A
    // screen opened in this step is already known when a pause key is handled below.
    frameTick.Emit();
    if (!listenKeys || !pauseBtn_)
        return;
    const engine::Input& in = engine::Engine::Get().GetInput();
    if (in.GetKeyDown(SDL_SCANCODE_ESCAPE) || in.GetButtonDown(SDL_CONTROLLER_BUTTON_START))
        pauseBtn_->Press();
}

void GamePlayingPanelView::OnApplicationFocus(bool focused) {
    focusChanged.Emit(focused);
}

}  // namespace Game
