/*
 * Tests how a sequence places tweens, callbacks and gaps on one timeline, and how it loops, nests,
 * finishes or is killed. A test builds the sequence, runs headless frames at 60 per second, then
 * compares the tweened values, or the marks that callbacks left with their frame numbers. Those
 * marks count from `made`, so a test that uses them sets it just before building. The tweens write
 * to the test's local variables by reference, which therefore have to outlive the frames being
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
namespace tween = engine::tween;

// Rounds instead of cutting off, so a clock reading a hair below 0.5 seconds still gives frame 30
// and not 29.
int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

class TweenSequences : public ::testing::Test {
  protected:
    void Frames(int n) { h.RunFrames(n); }
    // Seconds since the sequence was made, at the current frame.
    double Now() const { return engine::Engine::Get().UnscaledTime() - made; }
    void Mark(const std::string& what) { marks.emplace_back(what, FramesFor(Now())); }
    // A linear float tween that marks its start and end.
    Tween Step(const std::string& name, float& v, float end, float duration) {
        // v is held by reference and must outlive the tween, while the name is copied into both
        // callbacks.
        return tween::Float([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Mark(name + " start"); })
            .OnComplete([this, name] { Mark(name + " end"); });
    }
    engine::testing::Headless h;
    // Engine time that the marks are measured from. Left at 0, they would count from the zero of
    // the engine's clock.
    double made = 0.0;
    std::vector<std::pair<std::string, int>> marks;  // what happened, at which frame
};

TEST_F(TweenSequences, AppendJoinInsertAndCallbacksKeepTheirTimes) {
    float a = 0, b = 0, c = 0, d = 0;
    made = engine::Engine::Get().UnscaledTime();
    Sequence s = tween::NewSequence();
    // In seconds: a runs 0 to 0.5 and b joins at the same start. c follows a, not the shorter b,
    // and runs 0.5 to 0.75. d is inserted at 0.1 and adds its own delay of 0.1, so it runs 0.2 to
    // 0.4 and does not move the end. The first callback falls at 0.75, and the interval takes the
    // last one to 1.0.
    s.Append(Step("a", a, 1, 0.5f))
        .Join(Step("b", b, 1, 0.25f))
        .Append(Step("c", c, 1, 0.25f))
        .Insert(0.1f, Step("d", d, 1, 0.2f).SetDelay(0.1f))
        .AppendCallback([this] { Mark("callback"); })
        .AppendInterval(0.25f)
        .AppendCallback([this] { Mark("last"); });
    s.OnComplete([this] { Mark("sequence end"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    // The five extra frames would catch a mark made after the end.
    Frames(FramesFor(1.0) + 5);
    // Order counts within a frame as well: at frame 30 a ends before c starts, and at frame 60 the
    // last callback runs before the sequence's own completion. Steps placed at time 0 start on
    // frame 1, the first one that is run.
    const std::vector<std::pair<std::string, int>> expected = {
        {"a start", 1},  {"b start", 1}, {"d start", 12},  {"b end", 15}, {"d end", 24},        {"a end", 30},
        {"c start", 30}, {"c end", 45},  {"callback", 45}, {"last", 60},  {"sequence end", 60},
    };
    EXPECT_EQ(marks, expected);
    // Compared without tolerance, since every step has to land on its exact end value.
    EXPECT_EQ(a + b + c + d, 4.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, ASequenceInsideASequenceKeepsItsOwnTimes) {
    float a = 0, b = 0, c = 0;
    made = engine::Engine::Get().UnscaledTime();
    Sequence inner = tween::NewSequence();
    // The inner steps add up to 0.75 seconds. Its delay of 0.25 counts as part of its length in
    // the outer sequence, and c brings the total to 1.25.
    inner.AppendInterval(0.25f).Append(Step("a", a, 1, 0.25f)).Append(Step("b", b, 1, 0.25f));
    inner.SetDelay(0.25f);
    Sequence outer = tween::NewSequence();
    outer.Append(inner).Append(Step("c", c, 1, 0.25f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
    Frames(FramesFor(1.25));
    // a waits for the inner delay and then the inner interval, 0.25 + 0.25 seconds, which is frame
    // 30.
    const std::vector<std::pair<std::string, int>> expected = {
        {"a start", 30}, {"a end", 45}, {"b start", 45}, {"b end", 60}, {"c start", 60}, {"c end", 75},
    };
    EXPECT_EQ(marks, expected);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequences, StepsOnOneObjectChainTheirStartValues) {
    auto& t = SceneObject::Create("Walker").GetTransform();
    Sequence s = tween::NewSequence();
    // The second move has to start from the (2, 0, 0) that the first one leaves. Had it read its
    // start when it was made, it would set off from the origin and stand at (1, 1, 0) at 0.75
    // seconds.
    s.Append(tween::LocalMove(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(tween::LocalMove(t, {2, 2, 0}, 0.5f).SetEase(Ease::Linear));
    // The second loop runs backwards, so the whole takes 2 seconds and ends where it began.
    s.SetLoops(2, LoopType::Yoyo);
    struct Point {
        double at;
        Vec3 expected;
    };
    const Point points[] = {
        {0.25, {1, 0, 0}},
        {0.75, {2, 1, 0}},
        {1.0, {2, 2, 0}},
        // and back the same way
        {1.25, {2, 1, 0}},
        {1.75, {1, 0, 0}},
        {2.0, {0, 0, 0}},
    };
    double done = 0.0;
    for (const auto& p : points) {
        // The listed times are absolute, so only the difference from the previous one is run.
        Frames(FramesFor(p.at - done));
        done = p.at;
        SCOPED_TRACE(p.at);
        EXPECT_NEAR(t.localPosition.x, p.expected.x, 1e-3f);
        EXPECT_NEAR(t.localPosition.y, p.expected.y, 1e-3f);
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, RestartLoopsReplayStepsAndCallbacks) {
    float v = 0.f;
    int calls = 0, starts = 0;
    Sequence s = tween::NewSequence();
    s.AppendCallback([&] { ++calls; })
        .Append(tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnStart([&] { ++starts; }))
        .AppendCallback([&] { ++calls; });
    s.SetLoops(3);
    Frames(FramesFor(1.25));
    // Each loop takes 0.5 seconds and has two callbacks: two full loops give 4, and the start of
    // the third gives 1 more.
    EXPECT_EQ(calls, 5);
    EXPECT_NEAR(v, 0.5f, 1e-3f);  // the third loop replays from the start it read the first time
    // OnStart belongs to the step's first start and does not fire again for each loop.
    EXPECT_EQ(starts, 1);
    Frames(FramesFor(0.25));
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, StepsReadTheirStartWhenReached) {
    // A panel sequence made paused, then shrunk and played later: the spring starts from nothing.
    auto& panel = SceneObject::Create("Panel").GetTransform();
    Sequence open = tween::NewSequence();
    // Paused before any frame runs, so no step has been reached and no start value read.
    open.Pause();
    open.Append(tween::Scale(panel, 1.f, 0.5f).SetEase(Ease::OutBack));
    Frames(10);
    EXPECT_EQ(panel.localScale, (Vec3{1, 1, 1}));
    panel.localScale = {0, 0, 0};
    open.Play();
    Frames(1);
    // Had the start been read as 1 earlier, the scale would go from 1 to 1 and never be this
    // small.
    EXPECT_LT(panel.localScale.x, 0.2f);
    Frames(FramesFor(0.5));
    EXPECT_EQ(panel.localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenSequences, KillAndCompleteOfTheWhole) {
    struct Case {
        const char* name;
        bool complete;
        float expected;
        int callbacks;
    };
    // After 30 of 60 frames a plain kill leaves the value at 0.5 and skips the callback still to
    // come. Killing with completion takes the value to 1 and runs that callback. OnKill fires once
    // either way.
    for (const Case& c : {Case{"kill", false, 0.5f, 0}, Case{"kill and complete", true, 1.f, 1}}) {
        SCOPED_TRACE(c.name);
        float v = 0.f;
        int callbacks = 0, kills = 0;
        Sequence s = tween::NewSequence();
        Tween inner =
            tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::Linear);
        s.Append(inner).AppendCallback([&] { ++callbacks; }).OnKill([&] { ++kills; });
        Frames(30);
        // The inner tween belongs to the sequence: it cannot be stopped on its own.
        inner.Kill();
        EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "inside a sequence"));
        EXPECT_TRUE(inner.IsActive());
        s.Kill(c.complete);
        EXPECT_NEAR(v, c.expected, 1e-3f);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(inner.IsActive());
        // Goes past frame 60, where the tween would have finished, to show that nothing is still
        // moving the value.
        Frames(40);
        EXPECT_NEAR(v, c.expected, 1e-3f);
    }
}

TEST_F(TweenSequences, CallbackThatKillsItsSequenceStopsTheRest) {
    float v = 0.f;
    int after = 0;
    Sequence s = tween::NewSequence();
    s.AppendInterval(0.2f)
        .AppendCallback([&] { s.Kill(); })
        .Append(tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f))
        .AppendCallback([&] { ++after; });
    // The full timeline would take 0.7 seconds, or 42 frames, so the steps that follow had time to
    // run.
    Frames(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(after, 0);
}

TEST_F(TweenSequences, AStepWhoseTargetDiesIsSkippedAndTheRestGoOn) {
    auto& doomed = SceneObject::Create("Doomed");
    auto& kept = SceneObject::Create("Kept").GetTransform();
    Sequence s = tween::NewSequence();
    s.Append(tween::LocalMove(doomed.GetTransform(), {1, 0, 0}, 0.5f))
        .Join(tween::LocalMove(kept, {1, 0, 0}, 1.f).SetEase(Ease::Linear));
    Frames(10);
    // Frame 10 is in the middle of the doomed step, while the joined one has most of its second
    // left.
    SceneObject::Destroy(doomed);
    Frames(FramesFor(1.0));
    EXPECT_EQ(kept.localPosition, (Vec3{1, 0, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, RefusesWhatWouldBreakItsTimeline) {
    float v = 0.f;
    auto make = [&] { return tween::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f); };
    // One frame on its own is enough to make this tween no longer free to be added.
    Tween running = make();
    Frames(1);
    Sequence s = tween::NewSequence();
    s.Append(running);  // already playing on its own
    s.Append(s);        // itself
    Sequence other = tween::NewSequence();
    Tween taken = make();
    other.Append(taken);
    s.Append(taken);  // already in another sequence
    Tween endless = make().SetLoops(-1);
    s.Append(endless);  // plays once in a sequence
    Frames(1);
    s.Append(make());  // the sequence has started
    // One for the running tween and one for the tween taken by the other sequence.
    EXPECT_EQ(h.log.Count("only a free tween"), 2);
    EXPECT_EQ(h.log.Count("cannot contain itself"), 1);
    EXPECT_EQ(h.log.Count("endless tween inside a sequence"), 1);
    EXPECT_GE(h.log.Count("takes no more steps"), 1);
    // Only the endless tween got in, cut down to a single play of 0.5 seconds. The refused ones
    // add no time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(FramesFor(0.6));
    EXPECT_FALSE(endless.IsActive());
}

}  // namespace
