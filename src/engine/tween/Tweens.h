#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Transform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;
class Text;

// Which axis of the moving object a path tween turns along the way it goes.
enum class PathOrient { None, Up, Right };

// Makers of tweens. Each one plays from this frame's tween pass on (unscaled time, OutQuad, no delay)
// and reads its start value only when it starts playing. Tweens of a transform or component stop
// silently once its object is destroyed; KillTweens(transform) finds the transform's tweens,
// KillTweens(component) the fades and colours of that component.
namespace tween {

Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration);
// Moves in floats, hands out the nearest integer (ties to even): counters that roll up.
Tween Int(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// A value of the end value's type between a getter and a setter.
template <class T, class G, class S>
Tween To(G&& get, S&& set, T end, float duration) {
    if constexpr (std::is_same_v<T, float>)
        return Float(std::forward<G>(get), std::forward<S>(set), end, duration);
    else if constexpr (std::is_same_v<T, int>)
        return Int(std::forward<G>(get), std::forward<S>(set), end, duration);
    else if constexpr (std::is_same_v<T, Vec2>)
        return Vector2(std::forward<G>(get), std::forward<S>(set), end, duration);
    else if constexpr (std::is_same_v<T, Vec3>)
        return Vector3(std::forward<G>(get), std::forward<S>(set), end, duration);
    else {
        static_assert(std::is_same_v<T, Color>, "tweens move float, int, Vec2, Vec3 or Color");
        return Colour(std::forward<G>(get), std::forward<S>(set), end, duration);
    }
}

Tween Move(Transform& t, Vec3 to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// World rotation about z, in degrees.
Tween Rotate(Transform& t, float degrees, float duration);
// All three local Euler angles (x and y are kept for callers that store them).
Tween LocalRotate(Transform& t, Vec3 euler, float duration);

Tween Fade(Graphic& g, float alpha, float duration);
Tween Fade(CanvasGroup& g, float alpha, float duration);
Tween Fade(SpriteRenderer& s, float alpha, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
Tween ColorTo(SpriteRenderer& s, Color to, float duration);

// Along `points` from wherever the object is when the tween starts, at an even speed.
Tween Path(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
           PathOrient orient = PathOrient::None);
Tween LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                PathOrient orient = PathOrient::None);
// Length of the path a Path tween started at `from` would walk (for speed-based durations).
float PathLength(Vec3 from, const std::vector<Vec3>& points, PathType type = PathType::Linear);

// Types `text` into the Text, one code point at a time; `richText` keeps tags whole. The ease spreads
// the characters over the duration (Linear types at an even pace).
Tween Typewriter(Text& label, std::string text, float duration, bool richText = true);

// An empty sequence; fill it before the next frame (or create it paused and Play it later).
Sequence NewSequence();

// Kills the tweens whose target is `target`; with `complete` they jump to their end first.
int KillTweens(const void* target, bool complete = false);
template <class T>
requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>) int KillTweens(const T& target,
                                                                             bool complete = false) {
    return KillTweens(static_cast<const void*>(&target), complete);
}

}  // namespace tween
}  // namespace engine
