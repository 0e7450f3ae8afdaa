/*
 * Runs the life of a pooled view and forwards the engine's callbacks to the view's own hooks.
 * InjectFields supplies the managers and context, Init starts a spawn, the first unpaused Update
 * or OnEnable after it runs the enable hook once, and Dispose ends the spawn and drops what was
 * injected. The flags inited, onEnable and paused_ decide which callbacks get through. Since
 * Dispose clears the context, InjectFields has to run again before the next Init for that spawn to
 * get an injector.
 */
#include "world/ViewBase.h"

#include <algorithm>

#include "core/Timer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "world/AudioMgr.h"
#include "world/EntityMgr.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {
// One counter serves all views, so no two spawns share a serial. The first is 1, which leaves 0
// for a view that was never initialised.
uint64_t NextSpawnSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

ViewBase::ViewBase() = default;
ViewBase::~ViewBase() = default;

void ViewBase::InjectFields(Injection::Injector& injector) {
    Injectable::InjectFields(injector);
    // Pools inject views before a battle has its entity registry: what is absent stays null.
    Injection::Context& ctx = injector.GetContext();
    poolMgr = ctx.TryGet<PoolMgr>();
    audioMgr = ctx.TryGet<AudioMgr>();
    entityMgr = ctx.TryGet<EntityMgr>();
    context = ctx.TryGet<Injection::Context>();
    // Falls back to the injector's own context when none is registered in it, so Init can build
    // its injector.
    if (!context)
        context = &ctx;
    // A timer set earlier through SetTimer is kept; the context's is only a default.
    if (!timer_)
        timer_ = ctx.TryGet<Core::Timer>();
}

engine::Vec3 ViewBase::Position() const {
    return GetTransform().Position();
}
void ViewBase::SetPosition(engine::Vec3 p) {
    GetTransform().SetPosition(p);
}
engine::Vec3 ViewBase::Scale() const {
    return GetTransform().localScale;
}
void ViewBase::SetScale(engine::Vec3 s) {
    GetTransform().localScale = s;
}
engine::Vec3 ViewBase::LocalPosition() const {
    return GetTransform().localPosition;
}
void ViewBase::SetLocalPosition(engine::Vec3 p) {
    GetTransform().localPosition = p;
}
// Mixes two sources: x and y are the local angles, z is the transform's Rotation(). SetEulerAngles
// writes only z and ignores x and y.
engine::Vec3 ViewBase::EulerAngles() const {
    engine::Vec3 e = GetTransform().localEulerAngles;
    e.z = GetTransform().Rotation();
    return e;
}
void ViewBase::SetEulerAngles(engine::Vec3 e) {
    GetTransform().SetRotation(e.z);
}
engine::Vec3 ViewBase::LocalEulerAngles() const {
    return GetTransform().localEulerAngles;
}
void ViewBase::SetLocalEulerAngles(engine::Vec3 e) {
    GetTransform().localEulerAngles = e;
}

// The renderer is looked up in Init, so before the first Init this and SetOrderInLayer have no
// effect.
void ViewBase::SetSortingLayer(GlobalEnum::SortingLayer layer) {
    if (sr)
        sr->sortingLayer = static_cast<int>(layer);
}
void ViewBase::SetOrderInLayer(int order) {
    if (sr)
        sr->sortingOrder = order;
}
void ViewBase::SetMirrorX(bool m) {
    mirrorX = m;
    if (sr)
        sr->flipX = m;
}

GlobalEnum::Layer ViewBase::Layer() const {
    return static_cast<GlobalEnum::Layer>(GetObject().layer);
}
void ViewBase::SetLayer(GlobalEnum::Layer layer) {
    GetObject().layer = static_cast<int>(layer);
}
void ViewBase::SetParent(engine::Transform* parent) {
    GetTransform().SetParent(parent);
}

// Keeps each layer at most once in the list.
void ViewBase::AddTargetLayer(GlobalEnum::Layer layer) {
    if (std::find(targetLayers.begin(), targetLayers.end(), layer) == targetLayers.end())
        targetLayers.push_back(layer);
}
void ViewBase::RemoveTargetLayer(GlobalEnum::Layer layer) {
    std::erase(targetLayers, layer);
}
bool ViewBase::CheckTargetLayer(const ViewBase* other) const {
    return other && std::find(targetLayers.begin(), targetLayers.end(), other->Layer()) != targetLayers.end();
}

ViewBase* ViewBase::GetViewByCollider(const engine::Component* collider) const {
    if (!entityMgr || !collider)
        return nullptr;
    if (ViewBase* v = entityMgr->GetViewByTrans(&collider->GetTransform()))
        return v;
    return collider->GetObject().GetComponent<ViewBase>();
}

// Goes through the virtual Pause, so a class that overrides it also learns of the freeze.
void ViewBase::Freeze(bool freeze) {
    freezed_ = freeze;
    Pause(freeze);
}

void ViewBase::Init() {
    targetLayers.clear();
    sr = GetObject().GetComponent<engine::SpriteRenderer>();
    selfTransform = &GetTransform();
    disposed_ = false;
    inited = true;
    // Cleared before the refresh below, so that Update is called at least until the enable hook
    // has run, even for a class that does not override it.
    onEnable = false;
    RefreshFrameCalls();
    spawnSerial_ = NextSpawnSerial();
    ++ShowIndex;
    if (context)
        injector = std::make_unique<Injection::Injector>(*context);
}

// The arguments say which calls to skip. A class that overrides only LateUpdateView skips
// FixedUpdate from the start, but Update only once onEnable is true, because Update may be what
// runs EnableOnce.
void ViewBase::RefreshFrameCalls() {
    SkipFrameCalls(!(classFrameCalls_ & kCallsUpdate) && onEnable, !(classFrameCalls_ & kCallsLateUpdate),
                   !(classFrameCalls_ & kCallsFixedUpdate));
}

void ViewBase::EnableOnce() {
    if (onEnable)
        return;
    // Set before the hook runs, so a nested call returns at once and events are not registered
    // twice.
    onEnable = true;
    RefreshFrameCalls();
    OnEnableView();
}

void ViewBase::OnEnableView() {
    RegisterEvents();
}

void ViewBase::OnDisableView() {
    UnRegisterEvets();
}

void ViewBase::Update() {
    // A paused view also puts off its enable: the hook then runs in the first Update after the
    // pause ends.
    if (!inited || Paused())
        return;
    EnableOnce();
    UpdateView();
}

void ViewBase::LateUpdate() {
    if (inited && !Paused())
        LateUpdateView();
}

void ViewBase::FixedUpdate() {
    if (inited && !Paused())
        FixedUpdateView();
}

void ViewBase::OnEnable() {
    // A pool activates its instance before Init: that enable belongs to no spawn yet.
    if (inited && !Paused())
        EnableOnce();
}

void ViewBase::OnDisable() {
    if (!inited || !onEnable)
        return;
    // With the flag cleared, the refresh lets Update through again, so a view re-enabled while
    // paused still gets its enable hook later.
    onEnable = false;
    RefreshFrameCalls();
    OnDisableView();
}

void ViewBase::Dispose() {
    if (!inited)
        return;
    // Events are unregistered while the managers and context are still set. UnRegisterEvets is
    // called directly, so OnDisableView does not run on this path.
    if (onEnable) {
        onEnable = false;
        RefreshFrameCalls();
        UnRegisterEvets();
    }
    targetLayers.clear();
    context = nullptr;
    injector.reset();
    // Balances the increment in Init. The inited check above keeps a second Dispose from lowering
    // the count again.
    --ShowIndex;
    disposed_ = true;
    paused_ = false;
    freezed_ = false;
    inited = false;
    timer_ = nullptr;
    audioMgr = nullptr;
    entityMgr = nullptr;
    poolMgr = nullptr;
}

}  // namespace Game
