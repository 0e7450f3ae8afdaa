/*
 * Draws a solid battle view through a skeleton that is looked up at Init and may be absent. Hit
 * and dissolve values are kept in a material, from which the private ApplyMaterial derives the
 * visible colour.
 */
#pragma once

#include <functional>
#include <string_view>

#include "battle/views/SpineBaseView.h"
#include "battle/views/ViewMaterial.h"
#include "core/GlobalEnum.h"

namespace engine {
struct TrackEntry;
}

namespace Game {

// A skeletal battle view: plays the four named states, mirrors, colours a hit and keeps a frozen
// monster's tint after a hit flash.
class SpineView : public SpineBaseView {
  public:
    static constexpr float kFrozenTintDelay = 0.1f;

    void Init() override;
    void SetAnimState(GlobalEnum::SpineAnimState s) override;
    // A loop above 0 repeats the animation; 0 or less plays it once and then calls finish.
    void PlayAnim(GlobalEnum::SpineAnimState state, int loop, std::function<void()> finish = {},
                  float speed = 1.f);
    void SetMirrorX(bool m) override;
    void SetSortingLayer(GlobalEnum::SortingLayer layer) override;
    void SetOrderInLayer(int order) override;
    void Pause(bool pause) override;
    void HitColor() override;
    void ResetColor() override;
    void LateUpdateView() override;
    void Dispose() override;

    engine::SkeletonAnimation* SpineAnimation() const { return skeleton_; }
    engine::TrackEntry* TrackEntry() const;
    // Changes made through this reference show at the next late update.
    ViewMaterial& Material() { return material_; }

    static std::string_view AnimName(GlobalEnum::SpineAnimState s);

  private:
    // The timer needs a member function to bind, and the same one again to remove the task.
    void ReapplyHitColor() { HitColor(); }
    void ApplyMaterial();

    engine::SkeletonAnimation* skeleton_ = nullptr;
    ViewMaterial material_;
};

}  // namespace Game
