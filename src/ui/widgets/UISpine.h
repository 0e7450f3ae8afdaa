#pragma once

#include <functional>
#include <string_view>

#include "battle/views/SpineBaseView.h"
#include "core/GlobalEnum.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SkeletonGraphic;
class SkeletonPlayer;
class RectTransform;
}  // namespace engine

namespace Game {

// Plays a named state on a skeleton (world or interface) from its setup pose, once (telling `finish`
// at the end) or looping. Failures are logged with "spine 动画异常:" and play nothing.
void PlaySpineAnim(engine::SkeletonPlayer* skeleton, GlobalEnum::SpineAnimState state, bool loop,
                   std::function<void()> finish);

// An interface figure: a skeletal graphic on the object placed by its rectangle.
class UISpine : public engine::Component {
  public:
    void Awake() override;

    void OnChangePos(engine::Vec2 pos);
    void PlayAnim(GlobalEnum::SpineAnimState state, bool loop, std::function<void()> callBack = {});
    void Show();
    void Hide();

    engine::SkeletonGraphic* Graphic() const { return m_Graphic.Get(); }

  private:
    engine::Ref<engine::SkeletonGraphic> m_Graphic;
    engine::Ref<engine::RectTransform> m_RectTran;
};

// A skeletal view for screens: the skeletal graphic on the object or on its first child. Screens have no
// physics, so unlike the battle views it takes no body.
class UISpineView : public SpineBaseView {
  public:
    void Init() override;
    void PlayAnim(GlobalEnum::SpineAnimState state, int loop, std::function<void()> finish = {},
                  float speed = 1.f);

    engine::SkeletonGraphic* SpineAnimation() const { return SpineAnimation_; }

  private:
    engine::SkeletonGraphic* SpineAnimation_ = nullptr;
};

}  // namespace Game
