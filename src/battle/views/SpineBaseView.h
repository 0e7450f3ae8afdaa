#pragma once

#include "battle/views/RigidbodyView.h"

namespace engine {
class SkeletonAnimation;
}

namespace Game {

// A solid view drawn by a skeleton. With IsFixed the skeleton moves in whole steps of `frame`
// seconds, catching up at most kMaxSkippedFrames steps after a slow frame, so that crowds of monsters
// animate at a steady cost.
class SpineBaseView : public RigidbodyView {
  public:
    static constexpr int kMaxSkippedFrames = 4;

    void Init() override;
    void UpdateView() override;
    void SetParent(engine::Transform* parent, engine::Vec3 pos, bool isFirstChildTrans);
    using ViewBase::SetParent;

    bool IsFixed() const { return isFixed; }
    void SetIsFixed(bool fixed) { isFixed = fixed; }

    float frame = 1.f / 30.f;

  protected:
    engine::SkeletonAnimation* FixedSkeleton() const { return fixedSkeleton_; }
    void SetFixedSkeleton(engine::SkeletonAnimation* s) { fixedSkeleton_ = s; }

    bool isFixed = false;

  private:
    engine::SkeletonAnimation* fixedSkeleton_ = nullptr;
    float pending_ = 0.f;
};

}  // namespace Game
