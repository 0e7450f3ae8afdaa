/*
 * Turns joystick input into the hero's movement, facing and walk or idle animation, and reports
 * tile crossings from the hero's position. The stick vector kept by UpdateXY is the shared state:
 * FixedUpdateView makes it a body velocity, UpdateView picks facing and animation from it, and
 * UpdateStopDir reads its axes on release. Init has to run first, since it finds the child
 * objects, caches the drawable parts and subscribes to the input. Dispose ends the subscriptions,
 * sends the camera home and destroys the joystick and range objects made here.
 */
#include "battle/player/PlayerView.h"

#include <cmath>

#include "battle/views/CameraShake.h"
#include "battle/views/ScreenRange.h"
#include "core/GameEntry.h"
#include "core/events/EventManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"

namespace Game {

namespace {

// The first pair must stay exactly half of the second: RefreshMap counts in half tiles, while
// GetCurMapIndex counts in whole ones.
constexpr float kHalfTileW = 9.6f;
constexpr float kHalfTileH = 5.4f;
constexpr float kTileW = 19.2f;
constexpr float kTileH = 10.8f;

// Compares with 0 rather than 1 because -1 % 2 is -1 in C++, and indices left of or below the
// origin are negative.
bool IsOdd(int v) {
    return v % 2 != 0;
}

}  // namespace

void PlayerView::Init() {
    RigidbodyView::Init();
    SetLayer(GlobalEnum::Layer::Player);
    ClearTargetLayer();
    AddTargetLayer(GlobalEnum::Layer::Monster);

    engine::Transform& self = GetTransform();
    root = self.Find("Root");
    if (!root)
        root = &engine::SceneObject::Create("Root", &GetObject()).GetTransform();
    bone = self.Find("Bone");
    if (!bone)
        engine::Log::Error("PlayerView " + GetObject().Name() + ": no child Bone");
    bloodBarFg = self.Find("BloodBar/Fg");
    if (!bloodBarFg)
        engine::Log::Error("PlayerView " + GetObject().Name() + ": no child BloodBar/Fg");
    FindCamera();

    hitColor = engine::Color{1.f, 0.f, 0.f, 1.f};
    hitColorTime = kHitColorTime;
    xMove = yMove = 0.f;
    stopDir = StopDir::X;
    initXMoveYMove = false;
    curX = curY = 0;
    animSpeedParam = 0.f;
    // Needs bone from above, and has to come before the sorting loop and the Idle start, which use
    // the parts and the animator it collects.
    CollectParts();
    SetSortingLayer(GlobalEnum::SortingLayer::Player);
    for (engine::SkeletonAnimation* s : skeletonParts)
        s->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Player);
    SetMirrorX(true);
    SetMirrorY(true);
    if (animator && animator->Valid())
        animator->SetAnimation("Idle", true);
    SpawnScreenRanges();
    EnsureJoystick();
    lastPos = Position();

    // Subscribed last, so input reaches the view only after the fields above are reset.
    coordinateHandle_ = EventManager::GameInputCoordinateEvent.Subscribe(
        Core::BasicDelegate<float, float>::From<&PlayerView::UpdateXY>(this));
    endHandle_ =
        EventManager::GameInputEndEvent.Subscribe(Core::Delegate::From<&PlayerView::UpdateStopDir>(this));
}

// Without a bone the lists stay empty and animator null, so the colour loops do nothing and the
// animation code skips itself. The first skeleton found is the one that gets animated.
void PlayerView::CollectParts() {
    skeletonParts.clear();
    spriteParts.clear();
    animator = nullptr;
    if (!bone)
        return;
    skeletonParts = bone->GetObject().GetComponentsInChildren<engine::SkeletonAnimation>(true);
    spriteParts = bone->GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (!skeletonParts.empty())
        animator = skeletonParts.front();
    else
        engine::Log::Error("PlayerView " + GetObject().Name() + ": no skeleton under Bone");
}

// Walks up from the camera's parent to the nearest tagged ancestor; with no tag on the way, the
// direct parent stays the home. It has to run while the camera is not under the hero, or the hero
// would be found as its home.
void PlayerView::FindCamera() {
    engine::Camera* cam = engine::Camera::Main();
    mainCamera = engine::Ref<engine::Camera>(cam);
    cameraRoot = nullptr;
    cameraAttached_ = false;
    if (!cam) {
        engine::Log::Error("PlayerView: no main camera to follow the hero");
        return;
    }
    engine::Transform* home = cam->GetTransform().Parent();
    for (engine::Transform* t = home; t; t = t->Parent())
        if (t->GetObject().tag == kCameraRootTag) {
            home = t;
            break;
        }
    cameraRoot = engine::Ref<engine::SceneObject>(home ? &home->GetObject() : nullptr);
}

engine::Transform* PlayerView::CameraRoot() const {
    engine::SceneObject* o = cameraRoot.Get();
    return o ? &o->GetTransform() : nullptr;
}

// Sending the camera back acts only if this view had attached it, so Dispose can ask for it at any
// time. A null CameraRoot leaves the camera without a parent.
void PlayerView::AttachCamera(bool attach) {
    engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return;
    engine::Transform& cam = camera->GetTransform();
    // A shake moving the camera now ends here: the follow starts from the plain place.
    if (auto* shake = cam.GetObject().GetComponent<CameraShake>())
        shake->Stop();
    if (attach) {
        cam.SetParent(&GetTransform(), true);
        // Centred on the hero whatever the hero's position at the moment it arrived.
        cam.localPosition.x = 0.f;
        cam.localPosition.y = 0.f;
        cameraAttached_ = true;
    } else if (cameraAttached_) {
        cam.SetParent(CameraRoot(), true);
        cameraAttached_ = false;
    }
}

// Removes the earlier ranges first, so running Init again does not pile up a second set. Each edge
// gets its injected fields before its Init.
void PlayerView::SpawnScreenRanges() {
    for (const auto& ref : screenRanges)
        if (engine::SceneObject* o = ref.GetLive())
            engine::SceneObject::Destroy(*o);
    screenRanges.clear();
    engine::SceneObject* entryObj = engine::SceneObject::Find("GameEntry");
    GameEntry* entry = entryObj ? entryObj->GetComponent<GameEntry>() : nullptr;
    if (!entry)
        return;
    for (const std::string& name : {entry->OnScreenRangeTemplate, entry->OffScreenRangeTemplate})
        if (!name.empty())
            if (engine::SceneObject* o = engine::Instantiate(name)) {
                // Rings are not pooled: nobody else starts their edges.
                for (ScreenRangeItemView* edge : o->GetComponentsInChildren<ScreenRangeItemView>(true)) {
                    if (injector)
                        edge->InjectFields(*injector);
                    edge->Init();
                }
                screenRanges.emplace_back(o);
            }
}

// Leaves a joystick already in the scene alone. Only one made here is stored in ownJoystick_, and
// so only that one is destroyed in Dispose.
void PlayerView::EnsureJoystick() {
    if (ownJoystick_.GetLive() || engine::SceneObject::Find(kJoystickName))
        return;
    ownJoystick_ = engine::Ref<engine::SceneObject>(engine::Instantiate(kJoystickName));
}

void PlayerView::UpdateXY(float x, float y) {
    if (Paused())
        return;
    xMove = x;
    yMove = y;
}

// Reads xMove and yMove while they still hold the last direction, so it must run before the
// closing (0, 0) arrives. The first release after Init only sets the flag and leaves stopDir at X;
// from the second on, a vector of (0.7, 0) gives X, and one with both parts zero gives XY.
void PlayerView::UpdateStopDir() {
    if (initXMoveYMove) {
        const bool hasX = xMove != 0.f;
        const bool hasY = yMove != 0.f;
        stopDir = hasX && hasY ? StopDir::XY : hasX ? StopDir::X : hasY ? StopDir::Y : StopDir::XY;
    }
    initXMoveYMove = true;
    // The (0, 0) that follows a release is ignored while paused: without this the hero would walk on
    // by itself after the resume.
    if (Paused())
        xMove = yMove = 0.f;
}

void PlayerView::FixedUpdateView() {
    RigidbodyView::FixedUpdateView();
    if (Paused() || Disposed() || !rb)
        return;
    // The vector is not normalised here, so its length counts: (0.5, 0) at Speed 4 moves at 2
    // along x.
    rb->SetVelocity(engine::Vec2{xMove, yMove} * Speed());
}

void PlayerView::UpdateView() {
    RigidbodyView::UpdateView();
    // Tested after the base update, so a view disposed by then touches nothing more.
    if (Disposed())
        return;
    if (!Paused()) {
        // A zero part changes nothing, so the hero keeps the last facing when the stick is
        // released or moves along the other axis only.
        if (xMove > 0.f)
            SetMirrorX(true);
        else if (xMove < 0.f)
            SetMirrorX(false);
        if (yMove > 0.f)
            SetMirrorY(true);
        else if (yMove < 0.f)
            SetMirrorY(false);
        // For (0.3, -0.4) the sum is 0.7, above the threshold, so the skeleton walks. Taking
        // absolute values keeps opposite signs from cancelling out.
        animSpeedParam = std::fabs(xMove) + std::fabs(yMove);
        const char* wanted = animSpeedParam > kWalkThreshold ? "Walk" : "Idle";
        // Set only on a change; setting it on each update would keep restarting the clip.
        if (animator && animator->CurrentName() != wanted)
            animator->SetAnimation(wanted, true);
    }
    RefreshMap();
    lastPos = Position();
}

// FixedUpdateView returns early while paused, so the last velocity would stay on the body if it
// were not zeroed here. After the resume the next fixed update writes it again.
void PlayerView::Pause(bool pause) {
    RigidbodyView::Pause(pause);
    if (pause && rb && !Disposed())
        rb->SetVelocity({});
}

// Works on the absolute scale, so repeated calls do not flip the sign back and the bone's size is
// kept: -1.5 becomes 1.5 for true.
void PlayerView::SetMirrorX(bool value) {
    mirrorX = value;
    if (bone)
        bone->localScale.x = value ? std::fabs(bone->localScale.x) : -std::fabs(bone->localScale.x);
}

void PlayerView::SetBloodBar(float value) {
    // Clamping would let NaN through into the scale. Infinity also ends up as an empty bar, not a
    // full one.
    if (!std::isfinite(value))
        value = 0.f;
    value = std::clamp(value, 0.f, 1.f);
    if (bloodBarFg)
        bloodBarFg->localScale = {value, 1.f, 1.f};
}

float PlayerView::BloodBar() const {
    return bloodBarFg ? bloodBarFg->localScale.x : 0.f;
}

// Pause and RePause leave animState alone, so the stored state survives a pause. The pace follows
// Speed: 5 plays at 2, and 2.5 plays at 1.
void PlayerView::SetAnimState(GlobalEnum::SpineAnimState s) {
    if (s == GlobalEnum::SpineAnimState::RePause) {
        if (animator)
            animator->timeScale = Speed() / 2.5f;
    } else if (s == GlobalEnum::SpineAnimState::Pause) {
        if (animator)
            animator->timeScale = 0.f;
    } else {
        animState = s;
    }
}

void PlayerView::SetColor(engine::Color color) {
    for (engine::SkeletonAnimation* s : skeletonParts)
        s->color = color;
    for (engine::SpriteRenderer* r : spriteParts)
        r->color = color;
}

void PlayerView::HitColor() {
    SetColor(hitColor);
}

void PlayerView::ResetColor() {
    SetColor(engine::Color::White());
}

// Truncation makes block 0 reach to both sides of the origin: x = 18 and x = -18 both give 0,
// while x = 20 gives 1 and x = -20 gives -1.
engine::Vec2 PlayerView::GetCurMapIndex() const {
    const engine::Vec3 p = Position();
    // One block per background tile, the same size whatever the screen's shape.
    return {std::trunc(p.x / kTileW), std::trunc(p.y / kTileH)};
}

// Direction events come at the middle of a tile, block events at each change of half-tile index.
// Going right, x = 10 gives a = 1, which is odd, so Right is raised; x = 20 gives a = 2 and raises
// only the block event. Going back, a = 1 raises only the block event and a = 0 raises Left. The
// axes are handled apart, so a diagonal crossing sends the block event twice.
void PlayerView::RefreshMap() {
    const engine::Vec3 p = Position();
    const int a = static_cast<int>(std::floor(p.x / kHalfTileW));
    const int b = static_cast<int>(std::floor(p.y / kHalfTileH));
    auto block = [this] {
        const engine::Vec2 i = GetCurMapIndex();
        EventManager::PlayerUpdateMapIdEvent.BroadCastEvent(static_cast<int>(i.x), static_cast<int>(i.y));
    };
    if (a > curX) {
        if (IsOdd(a))
            EventManager::PlayerMoveDirectUpdateMapEvent.BroadCastEvent(GlobalEnum::PlayerMoveDirect::Right);
        curX = a;
        block();
    } else if (a < curX) {
        if (!IsOdd(a))
            EventManager::PlayerMoveDirectUpdateMapEvent.BroadCastEvent(GlobalEnum::PlayerMoveDirect::Left);
        curX = a;
        block();
    }
    if (b > curY) {
        if (IsOdd(b))
            EventManager::PlayerMoveDirectUpdateMapEvent.BroadCastEvent(GlobalEnum::PlayerMoveDirect::Up);
        curY = b;
        block();
    } else if (b < curY) {
        if (!IsOdd(b))
            EventManager::PlayerMoveDirectUpdateMapEvent.BroadCastEvent(GlobalEnum::PlayerMoveDirect::Down);
        curY = b;
        block();
    }
}

void PlayerView::Dispose() {
    if (!Inited())
        return;
    ResetColor();
    // Done before the base Dispose, so the camera is no longer a child of the hero's object when
    // that is let go.
    AttachCamera(false);
    coordinateHandle_.Release();
    endHandle_.Release();
    for (const auto& ref : screenRanges)
        if (engine::SceneObject* o = ref.GetLive())
            engine::SceneObject::Destroy(*o);
    screenRanges.clear();
    if (engine::SceneObject* joystick = ownJoystick_.GetLive())
        engine::SceneObject::Destroy(*joystick);
    ownJoystick_ = nullptr;
    xMove = yMove = 0.f;
    RigidbodyView::Dispose();
}

}  // namespace Game
