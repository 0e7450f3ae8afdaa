#include "app/behaviours/StartPanelBehaviour.h"

#include "app/states/GameInitializeState.h"
#include "core/GameEntry.h"
#include "core/GameStateManager.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "progression/LanguageMgr.h"
#include "ui/widgets/UIButton.h"
#include "world/GameWorld.h"

namespace Game {

void StartPanelBehaviour::SetStartButton(UIButton* button) {
    m_StartBtn = button;
}

UIButton* StartPanelBehaviour::StartButton() const {
    return m_StartBtn.Get();
}

void StartPanelBehaviour::SetLogo(int index, engine::SceneObject* logo) {
    if (index >= 0 && index < static_cast<int>(logos.size()))
        logos[index] = logo;
}

void StartPanelBehaviour::Start() {
    if (engine::SceneObject* entry = engine::SceneObject::Find("GameEntry"))
        m_GameEntry = entry->GetComponent<GameEntry>();
    if (UIButton* button = m_StartBtn.Get())
        clickConnection_ = button->onClick.Connect([this] { OnStartBtnClick(); });
    else
        engine::Log::Error("start panel has no start button");

    if (GameEntry* entry = m_GameEntry.Get(); entry && entry->GetGameWorld()) {
        Injection::Injector injector(entry->GetGameWorld()->Context());
        for (UIButton* b : GetObject().GetComponentsInChildren<UIButton>(true))
            injector.Inject(b);
    }
    // The toast layer outlives the scenes; the first start screen of the process brings it.
    if (!engine::SceneObject::Find("TipPanel"))
        engine::Instantiate("TipPanel");
    lnguageChangeEvent = EventManager::LanguageChangeEvent.Subscribe([this] { ChangeLogo(); });
    // Until the language is chosen the logo of the current one shows, never both over each other.
    ChangeLogo();
    embers_.Attach(GetObject().FindChild("Embers"));
    StartRoutine(DefaultLanguageLater());
}

void StartPanelBehaviour::Update() {
    embers_.Tick(engine::Engine::Get().DeltaTime());
}

engine::Routine StartPanelBehaviour::DefaultLanguageLater() {
    co_await engine::WaitSeconds{0.5};
    ApplyDefaultLanguage();
}

void StartPanelBehaviour::ApplyDefaultLanguage() {
    if (languageApplied_)
        return;
    languageApplied_ = true;
    // The profile decides the language later; a failure here changes nothing.
    try {
        LanguageMgr::ChangeDefaultLanguage();
    } catch (...) {
    }
}

void StartPanelBehaviour::ChangeLogo() {
    bool english = LanguageMgr::NowType() == LanguageMgr::LanguageType::EN;
    if (engine::SceneObject* en = logos[0].Get())
        en->SetActive(english);
    if (engine::SceneObject* other = logos[1].Get())
        other->SetActive(!english);
}

void StartPanelBehaviour::OnStartBtnClick() {
    // One start per world: a second click must not initialise the game again.
    if (clicked_)
        return;
    GameEntry* entry = m_GameEntry.Get();
    GameWorld* world = entry ? entry->GetGameWorld() : nullptr;
    if (!world || world->Disposed()) {
        engine::Log::Error("start button: no world to start");
        return;
    }
    clicked_ = true;
    // A start within the first half second leaves before the delayed language change would run.
    ApplyDefaultLanguage();
    world->Context().Get<GameStateManager>()->SwitchToState<States::GameInitializeState>();
}

void StartPanelBehaviour::OnDestroy() {
    lnguageChangeEvent.Release();
    clickConnection_.Reset();
}

}  // namespace Game
