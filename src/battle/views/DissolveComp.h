#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Game {

class ViewMaterial;

// Burns a view away by raising "_DissolveIntensity" of its material from 0 to 1 at dissolveSpeed per
// second (a dying monster uses 2, half a second), then calls the finish callback once.
class DissolveComp : public engine::Component {
  public:
    static constexpr const char* kIntensity = "_DissolveIntensity";
    static constexpr const char* kColor = "_DissolveColor";

    // Without a material there is nothing to burn: the finish runs at once so that no death waits on it.
    void StartDissolve(ViewMaterial* mat, engine::Color dissolveColor, float speed,
                       std::function<void()> finish);
    // Puts the material's own shader back and clears the burn; the finish runs at once.
    void StopDissolve(ViewMaterial* mat, float speed, std::function<void()> finish);
    void StartUiDissolve(ViewMaterial* mat, float speed, std::function<void()> finish);
    void ResetDissolve();

    bool IsDissolving() const { return isDissolving; }
    bool Playing() const { return m_Playing; }
    float Intensity() const { return dissolveIntensity; }

    void Update() override;
    void OnDestroy() override;

    float dissolveSpeed = 1.f;

  private:
    void Begin(ViewMaterial* mat, float speed, std::function<void()> finish);

    bool isDissolving = false;
    float dissolveIntensity = 0.f;
    ViewMaterial* m_Mat = nullptr;
    std::string m_TempShader;
    std::function<void()> m_StartFinishNotify;
    bool m_Playing = false;
};

}  // namespace Game
