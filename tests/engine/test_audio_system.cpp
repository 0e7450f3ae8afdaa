/*
 * Drives AudioSource components through a headless engine and checks when sounds start, end, pause
 * and give back their channels. A test makes a source with NewSource, plays it, lets engine time
 * pass with RunSeconds and then asks the source or the AudioSystem what is going on. The null
 * backend makes no sound, so in most tests the end of a clip has to come from its length and the
 * time that has passed. One test swaps in RecordingBackend to see the exact device calls, and the
 * last opens SDL's mixer on a dummy driver.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"

namespace {

// At 1000 samples a second one sample is one millisecond, so Clip(0.5) holds 500 samples and
// lengths are easy to read. The level is constant because these tests look at timing, not at
// sound.
std::shared_ptr<const engine::AudioClip> Clip(double seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->sampleRate = 1000;
    c->SetSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), int16_t(100)));
    return c;
}

// Sets an environment variable for one test and puts back what was there (or its absence).
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable is set again.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
    }
    // A variable that was absent is removed again and not set to empty, since programs can tell
    // the two apart.
    ~EnvGuard() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a later change.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
    void Set(const char* value) { ::setenv(name_, value, 1); }

  private:
    // Only the pointer is kept, so the name must outlive the guard; a string literal does.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Writes down what the device was told.
struct RecordingBackend final : engine::AudioBackend {
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    const char* Name() const override { return "recording"; }
    void Play(int ch, const std::shared_ptr<const engine::AudioClip>&, bool loop, float) override {
        calls->push_back("play " + std::to_string(ch) + (loop ? " loop" : ""));
    }
    void Pause(int ch) override { calls->push_back("pause " + std::to_string(ch)); }
    void Resume(int ch) override { calls->push_back("resume " + std::to_string(ch)); }
    void Halt(int ch) override { calls->push_back("halt " + std::to_string(ch)); }
    // Volume changes are not written down, so they cannot become the last entry when a test looks
    // at the end of the list.
    void SetVolume(int, float) override {}
};

class AudioSystemTest : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    // Gives every source its own scene object, so sources can be destroyed one by one. The scene
    // owns the component and the reference lasts only as long as that object.
    engine::AudioSource& NewSource(std::shared_ptr<const engine::AudioClip> clip, bool loop = false) {
        auto& s = engine::SceneObject::Create("speaker").AddComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    engine::AudioSystem& Audio() { return *engine::AudioSystem::Acquire(); }
};

// The clip lasts 0.5 s: it is still playing at 0.4 s and over at 0.55 s. The tolerance of 0.02 s
// on the time is a little more than one frame at 60 a second.
TEST_F(AudioSystemTest, HeadlessIsSilentButKnowsWhenASoundEnds) {
    auto& s = NewSource(Clip(0.5));
    s.Play();
    EXPECT_STREQ(Audio().BackendName(), "null");
    EXPECT_TRUE(s.isPlaying());
    h.RunSeconds(0.4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4, 0.02);
    h.RunSeconds(0.15);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(Audio().ChannelsInUse(), 0);
}

TEST_F(AudioSystemTest, ARecipeClipEndsOnTimeHeadlessWithoutBeingSynthesised) {
    std::string error;
    auto clip = engine::PlanClip(
        nlohmann::json::parse(R"({"sampleRate": 8000, "layers": [{"duration": 0.25, "release": 0.05}]})"),
        "beep", error);
    ASSERT_NE(clip, nullptr) << error;
    // The duration of 0.25 s and the release of 0.05 s add up to 0.3 s, so the source plays at
    // 0.25 s and has ended by 0.35 s.
    EXPECT_NEAR(clip->length(), 0.3, 1e-3);
    auto& s = NewSource(clip);
    s.Play();
    h.RunSeconds(0.25);
    EXPECT_TRUE(s.isPlaying());
    h.RunSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
    // Playing to the end on the null backend must not make the samples; the planned length is
    // enough to time it.
    EXPECT_FALSE(clip->SamplesMade());
}

TEST_F(AudioSystemTest, ALoopGoesRoundUntilStopped) {
    auto& s = NewSource(Clip(0.5), true);
    s.Play();
    h.RunSeconds(2.2);
    EXPECT_TRUE(s.isPlaying());
    // After 2.2 s the loop has gone round four times and is about 0.2 s into the fifth, so time
    // reports the place within the clip and not the total.
    EXPECT_LT(s.time(), 0.5);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(Audio().ChannelsInUse(), 0);
}

// Of the 1.0 s clip, 0.5 s plays before the pause, the 3.0 s pause adds nothing, and 0.4 s more
// makes 0.9 s, still playing. Another 0.2 s passes the end. The time scale stays at zero
// throughout.
TEST_F(AudioSystemTest, PausedTimeDoesNotCountAndGameTimeScaleDoesNotMatter) {
    auto& s = NewSource(Clip(1.0));
    s.Play();
    h.GetEngine().SetTimeScale(0.f);  // a paused battle still has its sounds running
    h.RunSeconds(0.5);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.IsPaused());
    h.RunSeconds(3.0);
    EXPECT_NEAR(s.time(), 0.5, 0.02);
    s.UnPause();
    h.RunSeconds(0.4);
    EXPECT_TRUE(s.isPlaying());
    h.RunSeconds(0.2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSystemTest, ChannelsAreTakenAsNeededAndReused) {
    auto& a = NewSource(Clip(0.2));
    auto& b = NewSource(Clip(1.0));
    auto& c = NewSource(Clip(1.0));
    a.Play();
    b.Play();
    c.Play();
    EXPECT_EQ(Audio().ChannelCount(), 3);
    EXPECT_EQ(a.Channel(), 0);
    h.RunSeconds(0.3);
    // A source whose sound has ended reports -1 for its channel. That frees channel 0 for the next
    // Play, so the channel count stays at 3 and does not grow to 4.
    EXPECT_EQ(a.Channel(), -1);
    auto& d = NewSource(Clip(1.0));
    d.Play();
    EXPECT_EQ(d.Channel(), 0);
    EXPECT_EQ(Audio().ChannelCount(), 3);
}

// A source that has ended no longer owns its old channel number. If Stop, Pause or UnPause still
// acted on that number, they would hit whatever sound took the channel next.
TEST_F(AudioSystemTest, AStaleStopNeverCutsTheNextSoundOnItsChannel) {
    std::vector<std::string> calls;
    Audio().UseBackend(std::make_unique<RecordingBackend>(&calls));
    auto& a = NewSource(Clip(0.2));
    auto& b = NewSource(Clip(5.0));
    struct Case {
        const char* how;
        std::function<void()> endA;
    };
    const std::vector<Case> cases = {
        {"stopped twice", [&] { a.Stop(); }},
        {"ended, then stopped", [&] { h.RunSeconds(0.3); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the counts below cover one round, which should read "play
        // 0", "halt 0", "play 0".
        calls.clear();
        a.Play();
        c.endA();
        b.Play();  // takes the channel A gave back
        EXPECT_EQ(b.Channel(), 0) << c.how;
        a.Stop();
        a.Pause();
        a.UnPause();
        EXPECT_TRUE(b.isPlaying()) << c.how;
        // The one halt belongs to the end of A's own sound, whether stopped or run out. The late
        // calls on A must add nothing, so B's play stays the last entry.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "halt 0"), 1) << c.how;
        EXPECT_EQ(calls.back(), "play 0") << c.how;
        // Gives channel 0 back, so the next case starts with it free again.
        b.Stop();
    }
}

// A second Play reuses the source's place instead of layering another sound, so one channel stays
// in use. Destroying the object must also free the channel; one frame is run before that is
// checked.
TEST_F(AudioSystemTest, PlayingAgainRestartsAndAGoneSourceGivesItsChannelBack) {
    auto& s = NewSource(Clip(1.0));
    s.Play();
    h.RunSeconds(0.5);
    s.Play();
    EXPECT_NEAR(s.time(), 0.0, 1e-9);
    EXPECT_EQ(Audio().ChannelsInUse(), 1);
    engine::SceneObject::Destroy(s.GetObject());
    h.RunFrames(1);
    EXPECT_EQ(Audio().ChannelsInUse(), 0);
}

TEST_F(AudioSystemTest, NothingPlaysWithoutAClip) {
    auto& s = NewSource(nullptr);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.Channel(), -1);
}

TEST_F(AudioSystemTest, APrefabSourceFindsItsClipByIdAndCanStartOnItsOwn) {
    auto doc = nlohmann::json::parse(R"({"name": "Jingle", "root": {"name": "Jingle", "components": [
        {"type": "AudioSource", "clip": "610002", "volume": 0.25, "playOnAwake": true}]}})");
    engine::SceneObject* jingle = engine::Instantiate(doc, "Jingle.json");
    ASSERT_NE(jingle, nullptr);
    auto* s = jingle->GetComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip, nullptr);
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_TRUE(s->isPlaying());

    // An id with no recipe file leaves the object and its component in place but silent, and the
    // log names the file that was looked for.
    auto silent = nlohmann::json::parse(R"({"name": "Mute", "root": {"name": "Mute", "components": [
        {"type": "AudioSource", "clip": "999999", "playOnAwake": true}]}})");
    engine::SceneObject* mute = engine::Instantiate(silent, "Mute.json");
    ASSERT_NE(mute, nullptr);
    EXPECT_FALSE(mute->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "999999.json not found"));
}

TEST_F(AudioSystemTest, TheMixerBackendPlaysOnADeviceAndAMissingOneFallsBackToSilence) {
    // SDL's dummy driver stands in for a sound card; "none" is a driver that does not exist.
    EnvGuard driver("SDL_AUDIODRIVER");
    driver.Set("none");
    EXPECT_FALSE(Audio().OpenDevice());
    EXPECT_STREQ(Audio().BackendName(), "null");
    EXPECT_EQ(h.log.Count("no sound device"), 1);

    driver.Set("dummy");
    ASSERT_TRUE(Audio().OpenDevice());
    EXPECT_STREQ(Audio().BackendName(), "SDL2_mixer");
    auto stereo = std::make_shared<engine::AudioClip>();
    stereo->sampleRate = 22050;
    stereo->channels = 2;
    // The count covers both channels: 22050 values make 11025 stereo frames, a loop of 0.5 s.
    // Together with the mono clip at 1000 Hz and the planned one, the device gets sources of
    // differing formats.
    stereo->SetSamples(std::vector<int16_t>(22050, int16_t(1000)));
    std::string error;
    auto planned =
        engine::PlanClip(nlohmann::json::parse(R"({"layers": [{"duration": 0.1}]})"), "beep", error);
    ASSERT_NE(planned, nullptr) << error;
    auto& a = NewSource(stereo, true);
    auto& b = NewSource(Clip(0.3));
    auto& c = NewSource(planned);
    a.Play();
    b.Play();
    c.Play();
    EXPECT_TRUE(planned->SamplesMade());  // a device needs them
    a.Pause();
    a.UnPause();
    a.SetVolume(0.5f);
    // Long enough for the 0.3 s and 0.1 s clips to end, so once the loop is stopped no channel may
    // remain in use. The second Stop must be harmless.
    h.RunSeconds(0.4);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    a.Stop();
    a.Stop();
    EXPECT_EQ(Audio().ChannelsInUse(), 0);
}

}  // namespace
