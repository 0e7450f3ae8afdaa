#pragma once

#include <string>

#include "battle/views/TriggerView.h"

namespace engine {
class SpriteRenderer;
}

namespace Game {

// A drop on the ground: its sprite from the drop atlas, the row's value and type, and the flight speed.
// Only a treasure box keeps its trigger on (it waits to be walked over); the others are found by the
// magnet and fly. Each spawn starts at the normal fly speed, whatever the last one reached.
class DropView : public TriggerView {
  public:
    static constexpr float kFlySpeed = 11.f;

    void Init() override;
    void Pause(bool pause) override;
    void Dispose() override;

    // The sprite of that name in the drop atlas; a later spawn ignores a load that arrives late.
    void SetSprite(const std::string& spriteName);
    engine::SpriteRenderer* SpriteRender() const { return sRender; }

    int DropNum = 0;
    int DropType = 0;
    std::string Name;
    std::string Description;
    // The speed held while paused; also the speed each spawn starts with.
    float FlySpeed = kFlySpeed;

  private:
    engine::SpriteRenderer* sRender = nullptr;
};

}  // namespace Game
