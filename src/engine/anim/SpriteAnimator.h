#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer;
class TemplateContext;

// A named function called when playback passes `time` (seconds into the clip).
struct SpriteClipEvent {
    float time = 0.f;
    std::string function;
};

// Frames of a flip-book animation: sprite references ("<Atlas>/<sprite>") shown at `frameRate`.
struct SpriteClip {
    std::string name;
    std::vector<std::string> frames;
    float frameRate = 12.f;
    bool loop = false;
    std::vector<SpriteClipEvent> events;

    float Length() const { return frameRate > 0.f ? static_cast<float>(frames.size()) / frameRate : 0.f; }
    // The frame shown at `time` (clamped into the clip); -1 for a clip without frames.
    int FrameAt(float time) const;
};

// Plays sprite clips on its object's SpriteRenderer. Speed 1 plays forward, -1 backward, 0 holds the
// frame. Events fire once each time playback passes them in the playing direction; a clip that does
// not loop stops at its end (or at its start when playing backward).
class SpriteAnimator : public Component {
  public:
    std::vector<SpriteClip> clips;
    std::string defaultClip;  // played on start when set
    float speed = 1.f;
    bool unscaledTime = false;

    // Called with the event's function name.
    Signal<const std::string&> animationEvent;

    const SpriteClip* FindClip(std::string_view name) const;
    // Starts `clip` at `time` seconds (clamped into the clip). False, logged, when there is no such clip.
    bool Play(std::string_view clip, float time = 0.f);
    // Moves within the current clip without firing events.
    void SetTime(float time);
    float Time() const { return time_; }
    const SpriteClip* Current() const { return FindClip(current_); }
    const std::string& CurrentName() const { return current_; }
    int FrameIndex() const;
    // Advances by `dt` of clip time (scaled by speed), firing passed events, and shows the frame.
    void Advance(float dt);

    void Start() override;
    void Update() override;

  private:
    void Show();
    void FireBetween(const SpriteClip& clip, float from, float to);

    std::string current_;
    float time_ = 0.f;
};

// Properties in documents: "clips": [{"name", "frames": [...], "frameRate", "loop",
// "events": [{"time", "function"}]}], "clip" (the default), "speed", "unscaledTime".
void ReadSpriteAnimator(SpriteAnimator& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
