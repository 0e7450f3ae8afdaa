/*
 * Tests the easing curves, then tweens driven frame by frame through a headless engine: timing,
 * loops, callbacks, dying targets and handles that outlive their engine. A frame counts as a
 * sixtieth of a second, so a duration becomes a number of frames and an expected value a simple
 * fraction of the way. The fixture's Track tween writes to a shared value and records each write.
 * A Tween is a handle to something that may end before it does, and calls on a dead one do
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;
namespace tween = engine::tween;

constexpr float kFrame = 1.f / 60.f;

// Rounds to the nearest frame, so a product a hair below a whole number does not lose one: 0.25 s
// gives 15.
int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

// ---------------------------------------------------------------- easing

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop takes InOutBounce as the last enumerator. A curve added after it would be left out
    // until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(engine::EaseName(e));
        EXPECT_EQ(engine::Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(engine::Evaluate(e, 1.f), 1.f);
        // Out of range and NaN progress is clamped, never passed on.
        EXPECT_EQ(engine::Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(engine::Evaluate(e, 2.f), 1.f);
        EXPECT_EQ(engine::Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.f);
        for (float t = 0.05f; t < 1.f; t += 0.05f)
            EXPECT_TRUE(std::isfinite(engine::Evaluate(e, t))) << t;
        // The name must read back as the same curve, so no two curves may share one.
        Ease back{};
        ASSERT_TRUE(engine::ParseEase(engine::EaseName(e), back));
        EXPECT_EQ(back, e);
    }
    // A failed parse, null included, leaves the output as it was, so a caller can put its default
    // there beforehand.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(engine::ParseEase("Wobbly", untouched));
    EXPECT_FALSE(engine::ParseEase(nullptr, untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, KnownPoints) {
    // Two of these traced: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce at 0.5 is in
    // its second arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    const EasePoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        // Back overshoots by about a tenth: the panel springs past its size and settles.
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << engine::EaseName(c.ease) << " at " << c.t;
}

// ---------------------------------------------------------------- value tweens and timing

class Tweens : public ::testing::Test {
  protected:
    void Frames(int n) { h.RunFrames(n); }
    // Current() is dereferenced unchecked, which holds as long as the engine in h is alive, that
    // is for the whole test.
    engine::TweenSystem& System() { return *engine::TweenSystem::Current(); }
    // A float tween from `value` to `end`, linear, recording every value it sets.
    Tween Track(float end, float duration) {
        // The end is the value to reach, not an amount to add. Both lambdas work on the fixture's
        // own fields, so two Track tweens running at once would write over each other.
        return tween::Float([this] { return value; },
                            [this](float v) {
                                value = v;
                                seen.push_back(v);
                            },
                            end, duration)
            .SetEase(Ease::Linear);
    }
    engine::testing::Headless h;
    float value = 0.f;
    std::vector<float> seen;
};

TEST_F(Tweens, RunsOverItsDurationAndReportsInOrder) {
    std::vector<std::string> events;
    Tween t = Track(10.f, 1.f)
                  .OnStart([&] { events.push_back("start"); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    int updates = 0;
    t.OnUpdate([&] { ++updates; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsStarted());
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    // Neither complete nor kill may be reported halfway, at 30 of 60 frames.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    Frames(30);
    EXPECT_EQ(value, 10.f);
    // There is one update per frame and the finishing frame has one too, so 60 frames give 60. The
    // kill callback follows completion without a call to Kill.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    // A finished tween must stop writing, so the extra frames leave the record at 60 values.
    Frames(5);
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(System().ActiveCount(), 0);
}

TEST_F(Tweens, ReadsItsStartValueWhenItStartsPlaying) {
    struct Case {
        const char* name;
        float delay;
        int framesBeforeChange;  // frames run before the value is changed behind the tween's back
        float expectedFrom;
    };
    const Case cases[] = {
        {"changed before the first frame", 0.f, 0, 4.f},
        {"changed during the delay", 0.5f, 10, 4.f},
        {"changed after it started", 0.f, 1, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.f;
        // None of the cases expects -1, so a start callback that never ran would show up as this
        // value.
        float from = -1.f;
        Tween t = Track(8.f, 1.f).SetDelay(c.delay);
        t.OnStart([&] { from = value; });
        Frames(c.framesBeforeChange);
        // The third case has started after its one frame, so its value is left alone and the
        // recorded start stays 0. The other two are still waiting here and get 4.
        if (c.framesBeforeChange == 0 || !t.IsStarted())
            value = 4.f;
        // One frame past the delay is enough to start: a delay of 0.5 s gives 31 frames, on top of
        // the 10 already run.
        Frames(FramesFor(c.delay) + 1);
        EXPECT_EQ(from, c.expectedFrom);
        t.Complete();
        EXPECT_EQ(value, 8.f);
    }
}

TEST_F(Tweens, DelayHoldsTheStart) {
    Tween t = Track(1.f, 0.5f).SetDelay(0.25f);
    // Runs 14 frames, one short of the 15 that make up the delay. A tween that is waiting counts
    // as playing but not as started.
    Frames(FramesFor(0.25) - 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(t.IsStarted());
    EXPECT_TRUE(t.IsPlaying());
    // The 15th frame uses up the delay and the next 15 cover 0.25 s of the 0.5 s duration, hence a
    // value of 0.5.
    Frames(1 + FramesFor(0.25));
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(FramesFor(0.25));
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        double at;  // seconds
        float expected;
        bool alive;
    };
    // At 1.25 s a restarting tween is a quarter into its second pass, at 2.5, and a yoyo a quarter
    // of the way back, at 7.5. Two yoyo loops end at 0 and three at 10, as the third runs forwards
    // again. A count of -1 repeats without end: at 10.5 s the eleventh pass, a forward one, is
    // half done.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25, 2.5f, true},  {2, LoopType::Yoyo, 1.25, 7.5f, true},
        {2, LoopType::Restart, 2.0, 10.f, false},  {2, LoopType::Yoyo, 2.0, 0.f, false},
        {3, LoopType::Yoyo, 3.0, 10.f, false},     {-1, LoopType::Yoyo, 10.5, 5.f, true},
        {-1, LoopType::Restart, 7.25, 2.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at " << c.at);
        value = 0.f;
        int completes = 0;
        Tween t = Track(10.f, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Frames(FramesFor(c.at));
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(t.IsActive(), c.alive);
        // Completion is reported once for the tween as a whole, not at the end of each loop.
        EXPECT_EQ(completes, c.alive ? 0 : 1);
        // Without this the endless cases would go on writing to the shared value during the next
        // case.
        t.Kill();
    }
}

TEST_F(Tweens, CompleteOfAnEndlessTweenEndsTheLoopItIsIn) {
    Tween t = Track(10.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    Frames(FramesFor(1.5));
    t.Complete();
    EXPECT_EQ(value, 0.f);  // the second loop runs back to the start
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, CompleteBeforeTheFirstFrameStillReadsTheStart) {
    value = 3.f;
    std::vector<std::string> events;
    Tween t = Track(6.f, 1.f).SetDelay(2.f);
    t.OnStart([&] { events.push_back("start " + std::to_string(static_cast<int>(value))); });
    t.OnComplete([&] { events.push_back("complete"); });
    // Complete skips the 2 s delay but not the start: OnStart still runs, and sees 3, before the
    // end value is written.
    t.Complete();
    EXPECT_EQ(value, 6.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start 3", "complete"}));
}

TEST_F(Tweens, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        float expected;
        int completes;
    };
    for (const Case& c : {Case{false, 5.f, 0}, Case{true, 10.f, 1}}) {
        SCOPED_TRACE(c.complete);
        value = 0.f;
        int completes = 0, kills = 0;
        Tween t = Track(10.f, 1.f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(30);
        // With true the tween jumps to its end and reports completion before it dies; with false
        // it stays at 5. The kill callback runs once either way.
        t.Kill(c.complete);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        float held = value;
        // Forty frames would carry a live tween past its end, so an unchanged value shows that it
        // is gone.
        Frames(40);
        EXPECT_EQ(value, held);
        // A dead handle does nothing, whatever is asked of it.
        t.Kill(true);
        t.Complete();
        t.Play().SetEase(Ease::OutBack).SetLoops(3);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsPlaying());
    }
}

TEST_F(Tweens, KillTweensByTarget) {
    auto& a = SceneObject::Create("A").GetTransform();
    auto& b = SceneObject::Create("B").GetTransform();
    tween::LocalMove(a, {4, 0, 0}, 1.f).SetEase(Ease::Linear);
    tween::Scale(a, 2.f, 1.f).SetEase(Ease::Linear);
    Tween other = tween::LocalMove(b, {4, 0, 0}, 1.f);
    Frames(30);
    // One target can have several tweens, here a move and a scale, and both are counted. Passing
    // true puts them at their end values first. The tween on b is untouched, and a second call
    // finds nothing left on a.
    EXPECT_EQ(tween::KillTweens(a, true), 2);
    EXPECT_EQ(a.localPosition, (Vec3{4, 0, 0}));
    EXPECT_EQ(a.localScale, (Vec3{2, 2, 2}));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tween::KillTweens(a), 0);
    EXPECT_EQ(tween::KillTweens(nullptr), 0);
    // A plain key works for tweens that animate no scene object.
    Track(1.f, 1.f).SetTargetKey(this);
    EXPECT_EQ(tween::KillTweens(this), 1);
}

TEST_F(Tweens, PauseAndPlay) {
    Tween t = Track(1.f, 1.f);
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    float held = value;
    // Sixty frames are the full duration, so a tween that went on counting while paused would be
    // over. After Play the missing 45 frames complete the 15 already run.
    Frames(60);
    EXPECT_EQ(value, held);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(45);
    EXPECT_EQ(value, 1.f);
}

TEST_F(Tweens, UnscaledUnlessAskedForScaledTime) {
    struct Case {
        float timeScale;
        bool scaled;
        float expected;  // after 0.5 s of frames
    };
    // Each case runs 30 frames, or 0.5 s. At a time scale of 2 a scaled tween has seen 1 s and is
    // done, and at 0 it does not move, while an unscaled one reaches 0.5 regardless.
    const Case cases[] = {
        {0.f, false, 0.5f}, {0.f, true, 0.f}, {2.f, true, 1.f}, {2.f, false, 0.5f}, {0.5f, true, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.scaled ? " scaled" : " unscaled"));
        h.GetEngine().SetTimeScale(c.timeScale);
        value = 0.f;
        Tween t = Track(1.f, 1.f).SetUseScaledTime(c.scaled);
        Frames(30);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        t.Kill();
    }
}

TEST_F(Tweens, ZeroOrBrokenDurationLandsAtOnce) {
    // Zero, negative and NaN durations all finish within one frame and complete once. NaN is worth
    // its own case because ordered comparisons with it are false, so a test such as d <= 0 would
    // let it through.
    for (float d : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        value = 0.f;
        int completes = 0;
        Track(3.f, d).OnComplete([&] { ++completes; });
        Frames(1);
        EXPECT_EQ(value, 3.f) << d;
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(Tweens, IntegerCounterRollsToItsEnd) {
    int shown = 0;
    std::vector<int> values;
    tween::Int([&] { return shown; },
               [&](int v) {
                   shown = v;
                   values.push_back(v);
               },
               100, 0.3f)
        .SetEase(Ease::Linear);
    Frames(FramesFor(0.3));
    EXPECT_EQ(shown, 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // The setter runs once per frame and 0.3 s is 18 frames. Each step is about 5.6, made whole
    // for the setter, so the values climb without falling back.
    EXPECT_EQ(values.size(), 18u);
}

TEST_F(Tweens, SetFromFixesTheStartAndChecksItsType) {
    auto& t = SceneObject::Create("Info").GetTransform();
    t.localEulerAngles = {0, 0, 0};
    // SetFrom replaces the start that would otherwise be read from the target. The rotation is
    // already at 0, so without it nothing would move.
    tween::LocalRotate(t, {0, 0, 0}, 0.3f).SetFrom(Vec3{80, 0, 0}).SetEase(Ease::Linear);
    Frames(1);
    // One frame out of 18 is done, which leaves 80 * 17 / 18, about 75.56.
    EXPECT_NEAR(t.localEulerAngles.x, 80.f * (1.f - kFrame / 0.3f), 1e-3f);
    // A Vec3 start does not fit a float tween, and the mismatch is reported as a warning.
    Track(1.f, 1.f).SetFrom(Vec3{1, 2, 3});
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "SetFrom"));
}

TEST_F(Tweens, FadesKeepAlphaInRange) {
    auto& o = SceneObject::Create("Faded");
    auto& image = o.AddComponent<engine::Image>();
    auto& group = o.AddComponent<engine::CanvasGroup>();
    auto& sprite = SceneObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<float()> alpha;
    };
    // The functions let one set of checks cover three component types, and start is called twice
    // per case to make two separate fades.
    const Case cases[] = {
        {"image", [&] { return tween::Fade(image, 0.f, 0.5f); }, [&] { return image.color.a; }},
        {"canvas group", [&] { return tween::Fade(group, 0.f, 0.5f); }, [&] { return group.alpha; }},
        {"sprite", [&] { return tween::Fade(sprite, 0.f, 0.5f); }, [&] { return sprite.color.a; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.start().SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(c.alpha(), 0.5f, 1e-3f);
        Frames(15);
        EXPECT_EQ(c.alpha(), 0.f);
        // Back overshoots past zero on the way: alpha must not follow it.
        float lowest = 1.f;
        // The first fade left alpha at 0, so SetFrom gives it something to fall from. At half time
        // OutBack stands at about 1.0877, which unclamped would give 0.2 - 0.2 * 1.0877, about
        // -0.018. A lowest value of exactly 0 shows the clamp.
        c.start().SetFrom(0.2f).SetEase(Ease::OutBack).OnUpdate([&] {
            lowest = std::min(lowest, c.alpha());
        });
        // The full 30 frames finish the tween. Its callback refers to a variable of this iteration
        // and must not run after it.
        Frames(30);
        EXPECT_EQ(lowest, 0.f);
    }
    sprite.color = {1, 1, 1, 1};
    tween::ColorTo(sprite, engine::Color{0, 0, 0, 1}, 0.5f).SetEase(Ease::OutBack);
    Frames(30);
    // The comparison is exact although the curve overshoots, so the last frame has to land on the
    // end colour itself.
    EXPECT_EQ(sprite.color, (engine::Color{0, 0, 0, 1}));
}

TEST_F(Tweens, PanelSpringsOpenFromNothing) {
    auto& panel = SceneObject::Create("Panel").GetTransform();
    Tween open = tween::Scale(panel, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    // The panel is shrunk after the tween was made: the spring starts from there.
    panel.localScale = {0, 0, 0};
    float peak = 0.f;
    open.OnUpdate([&] { peak = std::max(peak, panel.localScale.x); });
    Frames(30);
    // OutBack climbs to about 1.1 before it settles, so the scale must be seen above 1.05 and
    // still finish at exactly 1.
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(panel.localScale, (Vec3{1, 1, 1}));
}

// ---------------------------------------------------------------- targets that die

TEST_F(Tweens, DestroyedTargetStopsSilently) {
    struct Case {
        const char* name;
        bool destroyComponentOnly;
    };
    for (const Case& c : {Case{"object", false}, Case{"component", true}}) {
        SCOPED_TRACE(c.name);
        auto& o = SceneObject::Create("Doomed");
        auto& image = o.AddComponent<engine::Image>();
        int calls = 0;
        Tween move = tween::Move(o.GetTransform(), {5, 5, 0}, 1.f).OnComplete([&] { ++calls; });
        // This one counts kills as well as completions, so the total also shows that OnKill stays
        // quiet when the target is destroyed.
        Tween fade = tween::Fade(image, 0.f, 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
        Frames(10);
        if (c.destroyComponentOnly)
            SceneObject::Destroy(image);
        else
            SceneObject::Destroy(o);
        // Together with the 10 frames before, this is longer than the 1 s duration, so a tween
        // that survived its target would have completed by now.
        Frames(60);
        EXPECT_FALSE(fade.IsActive());
        EXPECT_EQ(move.IsActive(), false);
        EXPECT_EQ(calls, c.destroyComponentOnly ? 1 : 0);  // only the move of the surviving object ends
        if (c.destroyComponentOnly)
            SceneObject::Destroy(o);
        Frames(1);
    }
}

TEST(TweenHandles, OutliveTheirEngine) {
    // Declared outside the block so that the handle survives both the engine and the local v. A
    // setter called after the block would write to a variable that is gone.
    Tween t;
    {
        engine::testing::Headless other;
        float v = 0.f;
        t = tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
        other.RunFrames(2);
        EXPECT_TRUE(t.IsActive());
    }
    // No engine now: nothing here reaches the freed tween.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    // Nor does the old handle find a tween of the next engine.
    engine::testing::Headless next;
    Tween fresh = tween::Float([] { return 0.f; }, [](float) {}, 1.f, 1.f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(t.IsActive());
    // Ids must not start over with a new engine, or the old handle would match the fresh tween.
    EXPECT_NE(fresh.Id(), t.Id());
}

TEST(TweenHandles, WithoutAnEngineThereIsNothingToRun) {
    engine::LogCapture log;
    float v = 0.f;
    Tween t = tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    EXPECT_FALSE(t.IsActive());
    // An id of 0 marks a handle that names no tween. Completing it below does not call the setter,
    // so v keeps its 0.
    EXPECT_EQ(t.Id(), 0u);
    t.Complete();
    EXPECT_EQ(v, 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine"));
}

// ---------------------------------------------------------------- callbacks that change tweens

TEST_F(Tweens, CallbacksMayKillOrStartTweens) {
    float other = 0.f;
    Tween b = tween::Float([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
    int aKills = 0, aCompletes = 0, bKills = 0;
    b.OnKill([&] { ++bKills; });
    Tween a = Track(1.f, 1.f);
    // Declared before the callback that fills it in. Like a itself, it is captured by reference,
    // so both variables have to outlive the frames below.
    Tween started;
    a.OnKill([&] { ++aKills; }).OnComplete([&] { ++aCompletes; });
    a.OnUpdate([&] {
        // The value is about 0.233 after 14 frames and 0.25 after 15, so this fires in the last of
        // the 15 frames run below. Testing against 0.24 leaves room for rounding.
        if (value >= 0.24f) {
            a.Kill();  // itself, from inside its own update
            b.Kill(true);
            started = Track(2.f, 0.5f);  // and a new one on the same value
        }
    });
    Frames(FramesFor(0.25));
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(bKills, 1);
    // Killing b with true from inside a's callback carries it to its end, while a, killed without
    // it, reports no completion.
    EXPECT_EQ(other, 1.f);
    ASSERT_TRUE(started.IsActive());
    float at = value;
    Frames(15);
    // Half of the new tween's 30 frames covers half the distance from where the value stood. Had
    // it already advanced in the frame that created it, this would not add up.
    EXPECT_NEAR(value, at + (2.f - at) * 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, 2.f);
}

TEST_F(Tweens, ThrowingCallbackIsLoggedAndTheOthersRun) {
    int later = 0;
    Track(1.f, 0.1f).OnComplete([] { throw std::runtime_error("broken callback"); });
    tween::Float([] { return 0.f; }, [](float) {}, 1.f, 0.1f).OnComplete([&] { ++later; });
    // Both tweens end within these 6 frames. The exception is caught and logged, so the second one
    // still completes, and the throwing tween's own value has reached its end too.
    Frames(FramesFor(0.1));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "broken callback"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(value, 1.f);
}

}  // namespace
