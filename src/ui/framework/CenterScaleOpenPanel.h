#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/UIBasePanel.h"

namespace Game {

// A panel whose content springs open from nothing and shrinks away when it closes.
class CenterScaleOpenPanel : public UIBasePanel {
  public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;

    // Runs after every Close request, also one that AlwaysShow refused.
    virtual void SetCloseCallBack(std::function<void()> callBack) { m_CloseAction = std::move(callBack); }

    void PreOpen() override;
    void InitOpenTween() override;
    void Close(Callback callBack) override;
    void InitCloseTween() override;

    // The object that grows and shrinks (found on the first open when the screen set none).
    engine::Transform* ScaleTrans() const;
    void SetScaleTrans(engine::Transform* t);

  protected:
    engine::Ref<engine::SceneObject> scaleTrans;
    std::function<void()> m_CloseAction;

  private:
    engine::Transform* FindScaleTrans();
};

}  // namespace Game
