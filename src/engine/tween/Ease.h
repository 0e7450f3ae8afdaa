#pragma once

namespace engine {

// Easing curves: progress 0..1 in, shaped progress out. Every curve gives exactly 0 at 0 and 1 at 1;
// Back and Elastic leave 0..1 in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Shaped progress of `t`; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);
// The curve's name as written in templates ("OutBack"); "Linear" for an unknown value.
const char* EaseName(Ease ease);
// Reads a name written by EaseName; false (and `out` untouched) for an unknown one.
bool ParseEase(const char* name, Ease& out);

}  // namespace engine
