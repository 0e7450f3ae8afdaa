/*
 * Keeps a text widget in the current language, refreshing its string, font and material on start,
 * on enable and on each language change event.
 */
#include "ui/widgets/MyText.h"

#include "core/events/EventManager.h"

namespace Game {

void MyText::Start() {
    if (!isInit) {
        Init();
        OnLanguageChange();
    }
}

void MyText::OnEnable() {
    // Until Start has run Init, the first refresh is left to Start.
    if (isInit)
        OnLanguageChange();
}

void MyText::OnDestroy() {
    languageChangeEvent.Release();
}

void MyText::Init() {
    isInit = true;
    raycastTarget = false;
    // Read before a refresh can swap the material, since it selects the matching one in each
    // language.
    originalType = LanguageMgr::FontTypeOfMaterial(MaterialName());
    isColorGradient = colorGradient;
    languageChangeEvent = EventManager::LanguageChangeEvent.Subscribe([this] { OnLanguageChange(); });
}

void MyText::SetLanguageId(int id) {
    languageId = id;
    OnLanguageChange();
}

void MyText::OnLanguageChange() {
    // Id 0 leaves text, font and material untouched.
    if (languageId == 0)
        return;
    text = LanguageMgr::GetLanguage(languageId);
    if (auto fontAsset = LanguageMgr::GetFontAsset())
        font = fontAsset->name;
    if (originalType)
        if (auto mat = LanguageMgr::GetFontMaterial(*originalType); mat && mat->style)
            material = mat->style;
    colorGradient = isColorGradient;
}

}  // namespace Game
