/*
 * Converts between world units and screen pixels and picks which cameras are used. Cameras enter a
 * shared instance list on construction and leave it in the destructor; Main and Drawing walk that
 * list, with serial_ settling ties. The point conversions use only the camera's position and
 * PixelsPerUnit.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/InstanceList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Camera::Camera() : serial_(InstanceList<Camera>::Join(this)) {}

Camera::~Camera() {
    InstanceList<Camera>::Leave(this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : InstanceList<Camera>::All())
        if (c->IsActiveAndEnabled() && c->GetObject().tag == kMainTag &&
            (!best || c->serial_ < best->serial_))
            best = c;
    return best;
}

std::vector<Camera*> Camera::Drawing() {
    std::vector<Camera*> out;
    for (Camera* c : InstanceList<Camera>::All())
        if (c->IsActiveAndEnabled())
            out.push_back(c);
    // std::sort is not stable, so equal depths need serial_ to keep the order the same between
    // calls.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial_ < b->serial_;
    });
    return out;
}

Vec2 Camera::ScreenSize() {
    if (Engine* e = Engine::TryGet())
        return {static_cast<float>(e->ScreenWidth()), static_cast<float>(e->ScreenHeight())};
    return {1920.f, 1080.f};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. At 5.4 on 1080 rows: 1080 /
    // 10.8 = 100.
    float half = std::max(orthographicSize, 1e-4f);
    return ScreenSize().y / (2.f * half);
}

// y is subtracted because screen y runs down: at 1920x1080 and 100 pixels per unit, (1, 2) seen
// from (0, 0) lands on (1060, 340).
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = ScreenSize();
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {s.x * 0.5f + (world.x - eye.x) * ppu, s.y * 0.5f - (world.y - eye.y) * ppu};
}

// Reverses WorldToScreenPoint, with z set to 0 because a pixel carries no depth.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 s = ScreenSize();
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - s.x * 0.5f) / ppu, eye.y - (screen.y - s.y * 0.5f) / ppu, 0.f};
}

Rect Camera::VisibleWorldRect() const {
    Vec3 eye = GetTransform().Position();
    float h = orthographicSize * 2.f;
    float w = h * Aspect();
    return {eye.x - w * 0.5f, eye.y - h * 0.5f, w, h};
}

}  // namespace engine
