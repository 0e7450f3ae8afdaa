#pragma once

#include <functional>
#include <string>
#include <vector>

#include "world/ViewBase.h"

namespace engine {
class SpriteRenderer;
}

namespace Game {

enum class NumType { Whilte = 0, Red = 1 };

// A floating damage number: the digits as sprites of the Number atlas (white, or red for big hits),
// centred on where the hit landed, rising a random 1.3 to 2 units over 0.3 to 0.65 s. It rises in
// world space above the monsters, so it stays on the spot it names while the camera follows the hero.
class NumberView : public ViewBase {
  public:
    static constexpr float kDigitWidth = 0.26f;
    static constexpr float kRiseMin = 1.3f;
    static constexpr float kRiseMax = 2.f;
    static constexpr float kTimeMin = 0.3f;
    static constexpr float kTimeMax = 0.65f;

    void Init() override;
    void UpdateView() override;
    void Dispose() override;

    // Shows `num` at `pos`; `finish` runs once the number has risen.
    void Show(int num, NumType type, engine::Vec3 pos, std::function<void()> finish);
    const std::string& Digits() const { return digits_; }
    // The sprite set of each type: "Number/white_" and "Number/red_" followed by the digit.
    std::string WhiteAsset = "Number/white_";
    std::string RedAsset = "Number/red_";

  private:
    engine::SpriteRenderer& DigitRenderer(size_t index);

    std::vector<engine::SpriteRenderer*> digitRenderers_;
    std::string digits_;
    std::function<void()> finish_;
    engine::Vec3 start_{};
    float rise_ = 0.f;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool showing_ = false;
};

}  // namespace Game
