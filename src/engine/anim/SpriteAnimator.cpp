/*
 * Plays named frame clips by keeping a clip name and a time in seconds, and shows the frame for
 * that time through the object's SpriteRenderer. Each update moves the time forward or backward,
 * fires the clip events it passes and then sets the sprite. Event handlers may switch the clip or
 * destroy the animator, so stepping stops as soon as either is seen.
 */
#include "engine/anim/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/app/JsonProps.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateContext.h"

namespace engine {

// The clamp keeps a time at the very end on the last frame: 4 frames at 12 per second and time
// 0.34 give floor(4.08) = 4, held to 3. Without frames the result is -1, which callers must check
// before indexing.
int SpriteClip::FrameAt(float time) const {
    if (frames.empty())
        return -1;
    int last = static_cast<int>(frames.size()) - 1;
    int i = static_cast<int>(std::floor(time * frameRate));
    return std::clamp(i, 0, last);
}

const SpriteClip* SpriteAnimator::FindClip(std::string_view name) const {
    for (const SpriteClip& c : clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Jumping to `time` fires no events, not even those it skips. An unknown clip leaves the current
// one playing.
bool SpriteAnimator::Play(std::string_view clip, float time) {
    const SpriteClip* c = FindClip(clip);
    if (!c) {
        Log::Error("SpriteAnimator on " + GetObject().Name() + ": no clip '" + std::string(clip) + "'");
        return false;
    }
    current_ = c->name;
    time_ = std::clamp(time, 0.f, c->Length());
    Show();
    return true;
}

void SpriteAnimator::SetTime(float time) {
    if (const SpriteClip* c = Current()) {
        time_ = std::clamp(time, 0.f, c->Length());
        Show();
    }
}

int SpriteAnimator::FrameIndex() const {
    const SpriteClip* c = Current();
    return c ? c->FrameAt(time_) : -1;
}

// Events strictly after the point of departure up to and including the arrival: an event is not
// fired again by the frame that starts on it.
void SpriteAnimator::FireBetween(const SpriteClip& clip, float from, float to) {
    // Names are copied out first, so no handler runs during the walk over the clip's events.
    std::vector<std::string> due;
    for (const SpriteClipEvent& e : clip.events) {
        bool passed = from < to ? (e.time > from && e.time <= to) : (e.time < from && e.time >= to);
        if (passed)
            due.push_back(e.function);
    }
    // Events are gathered in list order, so backward play needs that order reversed.
    if (from > to)
        std::reverse(due.begin(), due.end());
    for (const std::string& f : due) {
        animationEvent.Emit(f);
        if (IsDestroyed() || current_ != clip.name)
            return;  // a handler replaced the clip or removed the animator
    }
}

void SpriteAnimator::Advance(float dt) {
    const SpriteClip* c = Current();
    float step = dt * speed;
    if (!c || step == 0.f)
        return;
    // A copy, because a handler may change current_ and the checks below compare against the clip
    // this step began with.
    const std::string playing = current_;
    const float length = c->Length();
    if (length <= 0.f)
        return;
    // The target may lie outside the clip. With length 1, time 0.9 and step 0.3 it is 1.2: the
    // first pass runs to 1, the target drops to 0.2, and the second runs from 0 to 0.2. The pass
    // limit keeps a huge step over a tiny clip from stalling the frame.
    float target = time_ + step;
    // A loop passes its end (or start, backward) as often as the step covers.
    for (int guard = 0; guard < 1000; ++guard) {
        if (step > 0.f) {
            float to = std::min(target, length);
            float from = time_;
            // Stored before the events fire, so handlers that ask for the frame see the arrival
            // time.
            time_ = to;
            FireBetween(*c, from, to);
            if (current_ != playing || IsDestroyed())
                return;
            // Landing exactly on the end does not wrap yet, so the last frame is shown; the next
            // step wraps. A clip that does not loop stays at its end.
            if (target <= length || !c->loop)
                break;
            target -= length;
            time_ = 0.f;
        } else {
            float to = std::max(target, 0.f);
            float from = time_;
            time_ = to;
            FireBetween(*c, from, to);
            if (current_ != playing || IsDestroyed())
                return;
            if (target >= 0.f || !c->loop)
                break;
            // The mirror case: with length 1, time 0.1 and step -0.3, the target goes from -0.2 to
            // 0.8 and the next pass runs down from 1.
            target += length;
            time_ = length;
        }
    }
    Show();
}

void SpriteAnimator::Show() {
    const SpriteClip* c = Current();
    auto* sr = GetObject().GetComponent<SpriteRenderer>();
    if (!c || !sr)
        return;
    int i = c->FrameAt(time_);
    if (i >= 0)
        sr->sprite = c->frames[static_cast<size_t>(i)];
}

void SpriteAnimator::Start() {
    // A clip started through Play before this point is kept.
    if (defaultClip.empty() || !current_.empty())
        return;
    const SpriteClip* c = FindClip(defaultClip);
    // Backward play begins at the end, since from 0 a clip that does not loop would have nowhere
    // to go.
    Play(defaultClip, c && speed < 0.f ? c->Length() : 0.f);
}

void SpriteAnimator::Update() {
    Engine& e = Engine::Get();
    Advance(unscaledTime ? e.UnscaledDeltaTime() : e.DeltaTime());
}

// Bad entries are reported and loading goes on with the rest. Clips are appended to those the
// animator already has.
void ReadSpriteAnimator(SpriteAnimator& c, const nlohmann::json& p, TemplateContext& ctx) {
    if (auto it = p.find("clips"); it != p.end()) {
        if (!it->is_array()) {
            props::BadValue("clips", "a list of clips", ctx);
        } else {
            for (const auto& j : *it) {
                if (!j.is_object()) {
                    props::BadValue("clips", "clip objects", ctx);
                    continue;
                }
                SpriteClip clip;
                props::String(j, "name", clip.name, ctx);
                props::Float(j, "frameRate", clip.frameRate, ctx);
                props::Bool(j, "loop", clip.loop, ctx);
                if (auto f = j.find("frames"); f != j.end() && f->is_array()) {
                    for (const auto& s : *f)
                        if (s.is_string())
                            clip.frames.push_back(s.get<std::string>());
                        else
                            props::BadValue("frames", "sprite names", ctx);
                }
                if (auto ev = j.find("events"); ev != j.end() && ev->is_array()) {
                    for (const auto& e : *ev) {
                        SpriteClipEvent event;
                        if (!e.is_object() || !props::Float(e, "time", event.time, ctx) ||
                            !props::String(e, "function", event.function, ctx)) {
                            props::BadValue("events", "{\"time\", \"function\"} objects", ctx);
                            continue;
                        }
                        clip.events.push_back(std::move(event));
                    }
                }
                if (clip.frameRate <= 0.f) {
                    props::BadValue("frameRate", "a positive number", ctx);
                    // FrameAt multiplies by the rate, so zero or less would hold the clip on its
                    // first frame.
                    clip.frameRate = 12.f;
                }
                c.clips.push_back(std::move(clip));
            }
        }
    }
    props::String(p, "clip", c.defaultClip, ctx);
    props::Float(p, "speed", c.speed, ctx);
    props::Bool(p, "unscaledTime", c.unscaledTime, ctx);
}

}  // namespace engine
