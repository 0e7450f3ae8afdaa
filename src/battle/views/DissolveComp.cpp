/*
 * Drives a material's burn value over time and reports the end through a callback. The start
 * methods lead to Begin, which stores the material, its shader name and the callback; Update then
 * raises the value until it reaches 1. The material is held by plain pointer, so it must stay
 * alive until the burn is over or another one replaces it.
 */
#include "battle/views/DissolveComp.h"

#include <algorithm>

#include "battle/views/ViewMaterial.h"
#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"

namespace Game {

void DissolveComp::Begin(ViewMaterial* mat, float speed, std::function<void()> finish) {
    if (!mat) {
        engine::Log::Warning("DissolveComp: no material to dissolve on " + GetObject().Name());
        Tools::Notify(finish);
        return;
    }
    m_Mat = mat;
    m_TempShader = mat->shader;
    // Replaces a callback still waiting from an earlier burn without calling it.
    m_StartFinishNotify = std::move(finish);
    dissolveIntensity = 0.f;
    dissolveSpeed = speed;
    isDissolving = true;
    m_Playing = true;
    m_Mat->SetFloat(kIntensity, 0.f);
}

void DissolveComp::StartDissolve(ViewMaterial* mat, engine::Color dissolveColor, float speed,
                                 std::function<void()> finish) {
    if (mat)
        mat->SetColor(kColor, dissolveColor);
    Begin(mat, speed, std::move(finish));
}

void DissolveComp::StartUiDissolve(ViewMaterial* mat, float speed, std::function<void()> finish) {
    Begin(mat, speed, std::move(finish));
}

void DissolveComp::StopDissolve(ViewMaterial* mat, float speed, std::function<void()> finish) {
    ViewMaterial* target = mat ? mat : m_Mat;
    if (target && !m_TempShader.empty())
        target->shader = m_TempShader;
    isDissolving = false;
    m_Playing = false;
    dissolveIntensity = 0.f;
    dissolveSpeed = speed;
    // The callback of the interrupted burn is dropped; only the one passed to this call runs,
    // after the state is cleared.
    m_StartFinishNotify = nullptr;
    if (target)
        target->SetFloat(kIntensity, 0.f);
    Tools::Notify(finish);
}

// Does not stop a running burn, which climbs again from 0 on the next Update.
void DissolveComp::ResetDissolve() {
    dissolveIntensity = 0.f;
    if (m_Mat)
        m_Mat->SetFloat(kIntensity, 0.f);
}

void DissolveComp::Update() {
    if (!m_Playing || !isDissolving || !m_Mat)
        return;
    // At speed 2 a frame of 0.02 seconds adds 0.04. The clamp makes the last step land on exactly
    // 1; a speed of 0 or less never gets there.
    dissolveIntensity =
        std::clamp(dissolveIntensity + dissolveSpeed * engine::Engine::Get().DeltaTime(), 0.f, 1.f);
    m_Mat->SetFloat(kIntensity, dissolveIntensity);
    if (dissolveIntensity < 1.f)
        return;
    // isDissolving stays true after the end, until StopDissolve clears it.
    m_Playing = false;
    // The callback may start another dissolve; hand it the slot first.
    auto done = std::move(m_StartFinishNotify);
    m_StartFinishNotify = nullptr;
    Tools::Notify(done);
}

void DissolveComp::OnDestroy() {
    m_Mat = nullptr;
    m_StartFinishNotify = nullptr;
}

}  // namespace Game
