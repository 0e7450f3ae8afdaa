#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone; -1 for a root
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string sprite;  // "<Atlas>/<sprite>"; empty: the slot draws nothing
    Color color = Color::White();
};

// One keyed value: rotate uses v0, translate and scale use v0/v1.
struct Key {
    float time = 0.f;
    float v0 = 0.f, v1 = 0.f;
    bool stepped = false;
};

struct ColorKey {
    float time = 0.f;
    Color color;
    bool stepped = false;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Key> rotate, translate, scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
};

struct AnimationEventData {
    float time = 0.f;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0.f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEventData> events;  // by time
};

// A rig as read from data/rigs/<Name>.json. Immutable once loaded; skeletons share it.
class SkeletonData {
  public:
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // draw order
    std::vector<AnimationData> animations;

    const AnimationData* FindAnimation(std::string_view animation) const;
    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;

    // Null with `error` set when the document breaks the rig format.
    static std::unique_ptr<SkeletonData> Parse(const nlohmann::json& doc, std::string& error);
};

// Value of a key track at `time`: linear between keys, held before the first and after the last.
Vec2 SampleKeys(const std::vector<Key>& keys, float time);
Color SampleColorKeys(const std::vector<ColorKey>& keys, float time);

}  // namespace engine
