#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "world/injection/Injector.h"

namespace Game {

class LanguageSystemMgr;

// A text written in Chinese in the templates and shown in the text service's current language.
class UIText : public engine::Text, public Injection::Injectable {
  public:
    void InjectFields(Injection::Injector& injector) override;
    void SetLanguageSystemMgr(LanguageSystemMgr* mgr) { m_LanguageSystemMgr = mgr; }

    // Stores the translation of `str` (the text itself without a service).
    void SetText(const std::string& str);
    void OnEnable() override;

  private:
    LanguageSystemMgr* m_LanguageSystemMgr = nullptr;
};

}  // namespace Game
