#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/GlobalEnum.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "world/IView.h"
#include "world/injection/Injectable.h"

namespace engine {
class SpriteRenderer;
}
namespace Injection {
class Context;
class Injector;
}  // namespace Injection

namespace Game {

class PoolMgr;
class AudioMgr;
class EntityMgr;

// The scene side of a battle object. A pooled view lives many spawns: Init starts one, Dispose ends it.
// Within a spawn OnEnableView (and so RegisterEvents) runs once after Init, and again only after the
// object was disabled in between.
class ViewBase : public engine::Component, public IView, public Injection::Injectable {
  public:
    ViewBase();
    ~ViewBase() override;

    void InjectFields(Injection::Injector& injector) override;

    Core::Timer* timer() const override { return timer_; }
    void SetTimer(Core::Timer* t) override { timer_ = t; }
    UIManager* uiMgr() const override { return uiMgr_; }
    void SetUiMgr(UIManager* m) override { uiMgr_ = m; }
    bool Disposed() const override { return disposed_; }
    bool Paused() const override { return paused_; }
    bool Freezed() const { return freezed_; }
    bool Inited() const { return inited; }
    // Changes with every Init: handles to an earlier spawn stop resolving.
    uint64_t SpawnSerial() const { return spawnSerial_; }

    virtual float Speed() const { return speed; }
    virtual void SetSpeed(float s) { speed = s; }
    virtual engine::Vec3 Position() const;
    virtual void SetPosition(engine::Vec3 p);
    virtual engine::Vec3 Scale() const;
    virtual void SetScale(engine::Vec3 s);
    virtual void SetSortingLayer(GlobalEnum::SortingLayer layer);
    virtual void SetOrderInLayer(int order);
    virtual bool MirrorX() const { return mirrorX; }
    virtual void SetMirrorX(bool m);
    virtual bool MirrorY() const { return mirrorY; }
    virtual void SetMirrorY(bool m) { mirrorY = m; }

    void RegisterEvents() override {}
    void UnRegisterEvets() override {}
    void Pause(bool pause) override { paused_ = pause; }
    virtual void Freeze(bool freeze);
    void Init() override;
    void UpdateView() override {}
    void LateUpdateView() override {}
    void FixedUpdateView() override {}
    void OnDisableView() override;
    void OnEnableView() override;
    void Dispose() override;

    engine::Vec3 LocalPosition() const;
    void SetLocalPosition(engine::Vec3 p);
    engine::Vec3 EulerAngles() const;
    void SetEulerAngles(engine::Vec3 e);
    engine::Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(engine::Vec3 e);
    GlobalEnum::Layer Layer() const;
    void SetLayer(GlobalEnum::Layer layer);
    void SetParent(engine::Transform* parent);

    void AddTargetLayer(GlobalEnum::Layer layer);
    void RemoveTargetLayer(GlobalEnum::Layer layer);
    void ClearTargetLayer() { targetLayers.clear(); }
    const std::vector<GlobalEnum::Layer>& TargetLayers() const { return targetLayers; }
    bool CheckTargetLayer(const ViewBase* other) const;
    // The view of a collider's (or any component's) object: the registered one, else a view on it.
    ViewBase* GetViewByCollider(const engine::Component* collider) const;

    engine::SpriteRenderer* Renderer() const { return sr; }

    // Views alive, plus one: later views use it to draw above earlier ones.
    static inline int ShowIndex = 1;

    float speed = 0.f;

    // The engine tells a view made by type what it was made as: the per-frame calls its class leaves at
    // the empty defaults are then passed by (Update only once the spawn's enable has run).
    template <class T>
    void MadeAs() {
        classFrameCalls_ = FrameCallsOf<T>();
        RefreshFrameCalls();
    }

    // Engine callbacks, forwarded to the view's own.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    PoolMgr* poolMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    EntityMgr* entityMgr = nullptr;
    Injection::Context* context = nullptr;
    std::unique_ptr<Injection::Injector> injector;

    std::vector<GlobalEnum::Layer> targetLayers;
    engine::SpriteRenderer* sr = nullptr;
    engine::Transform* selfTransform = nullptr;
    bool inited = false;
    bool onEnable = false;  // OnEnableView ran for this spawn since the last disable
    bool mirrorX = false;
    bool mirrorY = false;

  private:
    static constexpr unsigned char kCallsUpdate = 1;
    static constexpr unsigned char kCallsLateUpdate = 2;
    static constexpr unsigned char kCallsFixedUpdate = 4;

    // Which per-frame calls T overrides, itself or through a class between it and ViewBase: the member
    // pointer's class names the class that declared what T's name finds.
    template <class T>
    static constexpr unsigned char FrameCallsOf() {
        using Own = void (ViewBase::*)();
        auto overrides = [](bool viewHook, bool engineHook) { return !viewHook || !engineHook; };
        unsigned char calls = 0;
        if (overrides(std::is_same_v<decltype(&T::UpdateView), Own>,
                      std::is_same_v<decltype(&T::Update), Own>))
            calls |= kCallsUpdate;
        if (overrides(std::is_same_v<decltype(&T::LateUpdateView), Own>,
                      std::is_same_v<decltype(&T::LateUpdate), Own>))
            calls |= kCallsLateUpdate;
        if (overrides(std::is_same_v<decltype(&T::FixedUpdateView), Own>,
                      std::is_same_v<decltype(&T::FixedUpdate), Own>))
            calls |= kCallsFixedUpdate;
        return calls;
    }
    // Update is needed while the spawn's enable is still to run from it.
    void RefreshFrameCalls();
    void EnableOnce();

    Core::Timer* timer_ = nullptr;
    UIManager* uiMgr_ = nullptr;
    bool disposed_ = false;
    bool paused_ = false;
    bool freezed_ = false;
    uint64_t spawnSerial_ = 0;
    // Views made without their type known get every call.
    unsigned char classFrameCalls_ = kCallsUpdate | kCallsLateUpdate | kCallsFixedUpdate;
};

}  // namespace Game
