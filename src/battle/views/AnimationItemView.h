#pragma once

#include <string>
#include <string_view>

#include "battle/views/TriggerView.h"
#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
class SpriteRenderer;
}  // namespace engine

namespace Game {

// The clip event that ends a sprite animation.
inline constexpr std::string_view kAnimEndFunction = "OnAnimEnd";

// Stops what plays and starts `anim` forward from its start, or backward from its end.
void PlaySpriteAnim(engine::SpriteAnimator& animator, std::string_view anim, bool rewind);
// Holds the current clip on its first frame.
void StopSpriteAnim(engine::SpriteAnimator& animator);

// A weapon effect drawn as a sprite flip-book; its clip's end event is reported once per play.
class AnimationItemView : public TriggerView {
  public:
    void Init() override;
    void Dispose() override;

    void PlayAnim(std::string_view anim, bool rewind = false);
    void Stop();
    void OnAnimEnd();

    engine::SpriteAnimator* Animator() const { return animator; }
    engine::SpriteRenderer* SpriteRender() const { return spriteRenderer; }

    Core::BasicMulticast<AnimationItemView*> AnimationEndEvent;

  protected:
    engine::SpriteAnimator* animator = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;

  private:
    engine::Connection clipEvents_;
};

// The same flip-book control for any object that is not a battle view.
class AnimationComp : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    void PlayAnim(std::string_view anim, bool rewind = false);
    void Stop();
    void OnAnimEnd();

    engine::SpriteAnimator* Animator() const { return animator; }

    Core::MulticastDelegate OnAnimEndEvent;

  private:
    void Bind();

    engine::SpriteAnimator* animator = nullptr;
    engine::Connection clipEvents_;
};

}  // namespace Game
