/*
 * Shows loading progress that arrives through SceneLoadingEvent. Start looks up the optional texts
 * and subscribes, each event then updates bar, line and percentage together, and Update merely
 * moves the embers. Missing widgets are skipped, so the panel works with any of them absent.
 */
#include "app/behaviours/LoadingBehaviour.h"

#include <algorithm>
#include <string>

#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "progression/LanguageMgr.h"
#include "ui/widgets/MyText.h"

namespace Game {
namespace {

MyText* FindText(engine::SceneObject& panel, const char* name) {
    engine::SceneObject* o = panel.FindChild(name);
    MyText* text = o ? o->GetComponent<MyText>() : nullptr;
    if (!text)
        engine::Log::Warning(std::string("loading: no text ") + name + " under " + panel.Path());
    return text;
}

}  // namespace

// value_ starts at -1, which gives the interface text; OnLoading clamps to 0 and above, so that
// text is gone after the first event. 94 still gives the fields text, 95 the hero text.
int LoadingBehaviour::LineTextId(int value) {
    if (value < 0)
        return kInterfaceTextId;
    return value > kHandOverPercent ? kHeroTextId : kFieldsTextId;
}

void LoadingBehaviour::Start() {
    line_ = FindText(GetObject(), "LoadingLine");
    percent_ = FindText(GetObject(), "Percent");
    embers_.Attach(GetObject().FindChild("Embers"));
    if (MyText* line = line_.Get())
        line->SetLanguageId(LineTextId(value_));
    ShowPercent();
    onSceneLoadingRelease =
        EventManager::SceneLoadingEvent.Subscribe([this](int, int value) { OnLoading(value); });
    // The percentage is a composed string, so it has to be built again when the language changes.
    languageChangeRelease_ = EventManager::LanguageChangeEvent.Subscribe([this] { ShowPercent(); });
}

void LoadingBehaviour::OnLoading(int value) {
    value_ = std::clamp(value, 0, 100);
    if (engine::Image* image = m_LoadImage.Get())
        image->fillAmount = static_cast<float>(value_) / 100.f;
    // Progress events come often, so the id is set again just when the value crosses into another
    // text.
    if (MyText* line = line_.Get(); line && line->languageId != LineTextId(value_))
        line->SetLanguageId(LineTextId(value_));
    ShowPercent();
}

void LoadingBehaviour::ShowPercent() {
    // value_ is still -1 before the first event; max makes that read as 0.
    if (MyText* percent = percent_.Get())
        percent->text = Tools::GetDescription(LanguageMgr::GetLanguage(kPercentTextId),
                                              std::to_string(std::max(value_, 0)));
}

void LoadingBehaviour::Update() {
    embers_.Tick(engine::Engine::Get().DeltaTime());
}

void LoadingBehaviour::OnDestroy() {
    // Both handlers capture this, so the subscriptions must end with the component.
    onSceneLoadingRelease.Release();
    languageChangeRelease_.Release();
}

}  // namespace Game
