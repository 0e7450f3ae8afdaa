#pragma once

#include <optional>

#include "core/events/IRelease.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"

namespace Game {

// A text that follows the display language: with a text id it shows that text, in the language's
// font and in the language's version of its designed style. Id 0 is a fixed text and is left alone.
class MyText : public engine::Text {
  public:
    int languageId = 0;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetLanguageId(int id);
    void OnLanguageChange();

    std::optional<LanguageMgr::FontType> OriginalType() const { return originalType; }
    bool IsInit() const { return isInit; }

  private:
    void Init();

    std::optional<LanguageMgr::FontType> originalType;
    bool isColorGradient = false;
    EventHandle languageChangeEvent;
    bool isInit = false;
};

}  // namespace Game
