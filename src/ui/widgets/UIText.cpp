/*
 * Passes each string it is given through the injected language service, and the stored text again
 * whenever the component is enabled.
 */
#include "ui/widgets/UIText.h"

#include "progression/LanguageSystemMgr.h"

namespace Game {

void UIText::InjectFields(Injection::Injector& injector) {
    m_LanguageSystemMgr = injector.GetContext().TryGet<LanguageSystemMgr>();
}

void UIText::SetText(const std::string& str) {
    text = m_LanguageSystemMgr ? m_LanguageSystemMgr->GetLangeStr(str) : str;
}

void UIText::OnEnable() {
    SetText(text);
}

}  // namespace Game
