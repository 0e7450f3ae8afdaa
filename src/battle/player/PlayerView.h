#pragma once

#include <vector>

#include "battle/views/RigidbodyView.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class SceneObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Game {

// The axes the hero moved along when the stick was last let go.
enum class StopDir { Y = 0, X = 1, XY = 2 };

// The hero on the field: its body moves by the stick vector times its speed, "Bone" (the skeleton root)
// is mirrored to face the way it goes, the skeleton walks or idles by the stick's deflection, the fill
// "BloodBar/Fg" shows the life left, and crossing half a map tile tells the map and the decorations.
class PlayerView : public RigidbodyView {
  public:
    static constexpr const char* kCameraRootTag = "CameraRoot";
    // Below this deflection (|x| + |y|) the skeleton idles.
    static constexpr float kWalkThreshold = 0.01f;
    static constexpr float kHitColorTime = 0.3f;
    // The on-screen joystick's prefab and object name; made while a hero is on the field.
    static constexpr const char* kJoystickName = "Joystick";

    void Init() override;
    void FixedUpdateView() override;
    void UpdateView() override;
    void Pause(bool pause) override;
    void Dispose() override;

    // The stick vector; ignored while paused.
    void UpdateXY(float x, float y);
    void UpdateStopDir();
    float XMove() const { return xMove; }
    float YMove() const { return yMove; }
    StopDir GetStopDir() const { return stopDir; }

    // Faces right when true: the x scale of "Bone" is |x|, else -|x|.
    void SetMirrorX(bool value) override;
    using RigidbodyView::Scale;
    // The life bar fill, 0 to 1.
    void SetBloodBar(float value);
    float BloodBar() const;
    int CurHp() const { return curHp; }
    void SetCurHp(int hp) { curHp = hp; }

    // Pause and RePause set the skeleton's pace; other states are stored.
    void SetAnimState(GlobalEnum::SpineAnimState s) override;
    void HitColor() override;
    void ResetColor() override;
    void SetColor(engine::Color color);

    // The map block under the hero, each part truncated toward zero.
    engine::Vec2 GetCurMapIndex() const;
    // Raises the map and block events when the hero crosses into another half tile.
    void RefreshMap();
    int CurX() const { return curX; }
    int CurY() const { return curY; }

    engine::Transform* Root() const { return root; }
    engine::Transform* Bone() const { return bone; }
    engine::Transform* BloodBarFill() const { return bloodBarFg; }
    engine::SkeletonAnimation* Animator() const { return animator; }
    // The camera's home: the object tagged "CameraRoot" above the main camera, else its first parent.
    engine::Transform* CameraRoot() const;
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    // Puts the main camera under the hero (true) or back home (false), keeping its world position.
    void AttachCamera(bool attach);

  private:
    void FindCamera();
    void CollectParts();
    void SpawnScreenRanges();
    void EnsureJoystick();

    float xMove = 0.f;
    float yMove = 0.f;
    StopDir stopDir = StopDir::X;
    int curHp = 0;
    int curX = 0;
    int curY = 0;
    bool initXMoveYMove = false;
    engine::Vec3 lastPos{};

    engine::Transform* root = nullptr;
    engine::Transform* bone = nullptr;
    engine::Transform* bloodBarFg = nullptr;
    // Held by handle: at shutdown the scene may free either before the view lets go of them.
    engine::Ref<engine::SceneObject> cameraRoot;
    engine::Ref<engine::Camera> mainCamera;
    bool cameraAttached_ = false;
    engine::SkeletonAnimation* animator = nullptr;
    std::vector<engine::SkeletonAnimation*> skeletonParts;
    std::vector<engine::SpriteRenderer*> spriteParts;
    std::vector<engine::Ref<engine::SceneObject>> screenRanges;
    engine::Ref<engine::SceneObject> ownJoystick_;  // made by this view when the scene had none
    float animSpeedParam = 0.f;

    EventHandle coordinateHandle_;
    EventHandle endHandle_;
};

}  // namespace Game
