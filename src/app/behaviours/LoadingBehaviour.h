#pragma once

#include "app/behaviours/EmberField.h"
#include "core/events/IRelease.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "ui/widgets/MyText.h"

namespace Game {

// The loading screen: the bar follows the loading percentage, the line under the title says what is
// loading and the percentage reads in the display language. The line ("LoadingLine") and the
// percentage ("Percent") are optional children of the panel, as are the drifting "Embers".
class LoadingBehaviour : public engine::Component {
  public:
    // Text ids of the loading line: the interface comes first, then the main scene, then the hand-over.
    static constexpr int kInterfaceTextId = 13703;
    static constexpr int kFieldsTextId = 13704;
    static constexpr int kHeroTextId = 13705;
    static constexpr int kPercentTextId = 13706;
    // Past this the scene loader is handing the new scene over.
    static constexpr int kHandOverPercent = 94;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetLoadImage(engine::Image* image) { m_LoadImage = image; }

    void OnLoading(int value);
    // The line's text id for a loading percentage; below 0 the scene has not started loading.
    static int LineTextId(int value);
    int Value() const { return value_; }
    const EmberField& Embers() const { return embers_; }

  private:
    void ShowPercent();

    engine::Ref<engine::Image> m_LoadImage;
    engine::Ref<MyText> line_;
    engine::Ref<MyText> percent_;
    EventHandle onSceneLoadingRelease;
    EventHandle languageChangeRelease_;
    EmberField embers_;
    int value_ = -1;
};

}  // namespace Game
