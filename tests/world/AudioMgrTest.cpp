/*
 * Takes the audio manager through playing, pausing, stopping, preloading and disposal, and checks
 * its listed instances, free sources, timer tasks and log. Time passes only when a test calls
 * Frames or Seconds, which step the engine and then the timer that ends sounds. A clip that is not
 * cached needs a frame before its sound is listed, which is why most tests start sounds through
 * PlayNow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../engine/TestFiles.h"
#include "core/Timer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "world/AudioMgr.h"
#include "world/LoaderAssetMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

namespace fs = std::filesystem;

// A content folder with a 1 s sound "1", a 0.5 s sound "2" and a broken recipe "9"; the manager wired
// to a timer and a loader as a world wires it. Each frame ticks the timer after the engine.
class AudioMgrTest : public ::testing::Test {
  protected:
    static fs::path MakeContent() {
        fs::path dir = enginetest::MakeTempDir("audiomgr");
        fs::create_directories(dir / "audio");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the engine looks for it.
        auto write = [&](const char* name, const char* text) { std::ofstream(dir / "audio" / name) << text; };
        write("1.json", R"({"layers":[{"wave":"sine","duration":1.0,"release":0}]})");
        write("2.json", R"({"layers":[{"wave":"square","duration":0.5,"release":0}]})");
        write("9.json", R"({"layers":[{"wave":"bagpipe"}]})");
        return dir;
    }
    static engine::testing::HeadlessOptions Options(const fs::path& dir) {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir;
        return o;
    }

    AudioMgrTest() : content_(MakeContent()), h(Options(content_)) {
        engine::AudioClipLibrary::Clear();  // the same paths are written again by the next test
        timer = std::make_unique<Game::Core::Timer>();
        loader = std::make_unique<Game::LoaderAssetMgr>();
        injector = std::make_unique<Injection::Injector>(ctx);
        // The timer, loader and injector are installed and applied before the manager is injected,
        // because injection hands it what the context already holds.
        ctx.InstallAll(timer.get(), loader.get(), injector.get());
        ctx.ApplyInstall();
        audio = std::make_unique<Game::AudioMgr>();
        injector->Inject(audio.get());
    }
    ~AudioMgrTest() override {
        // The manager goes before the loader and timer it was wired to, and the content folder
        // goes last, after one more engine frame.
        audio->Dispose();
        loader->Dispose();
        timer->Dispose();
        h.RunFrames(1);
        engine::AudioClipLibrary::Clear();
        std::error_code ec;
        fs::remove_all(content_, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            timer->Update();
        }
    }
    // Counts 60 frames to the second and rounds to the nearest: 0.9 s is 54 frames and 0.2 s is
    // 12.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Plays and lets the clip arrive.
    std::shared_ptr<Game::AudioData> PlayNow(const std::string& path, bool loop = false,
                                             Game::AudioMgr::Action cb = {}) {
        audio->Play(path, loop, 1.f, std::move(cb));
        Frames(1);
        // The newest instance is last in the list, so back() is the sound just asked for. Null
        // means that nothing is listed under the path.
        auto list = audio->Instances(path);
        return list.empty() ? nullptr : list.back();
    }
    size_t Listed(const std::string& path) { return audio->Instances(path).size(); }

    // Declared before the engine, which is constructed over this folder. The managers come after
    // the engine, so they are destroyed before it.
    fs::path content_;
    engine::testing::Headless h;
    Injection::Context ctx;
    std::unique_ptr<Game::Core::Timer> timer;
    std::unique_ptr<Game::LoaderAssetMgr> loader;
    std::unique_ptr<Injection::Injector> injector;
    std::unique_ptr<Game::AudioMgr> audio;
};

TEST_F(AudioMgrTest, ASoundByIdLoadsOnALaterFrameAndEndsAfterItsLength) {
    int ended = 0;
    audio->Play(1, false, 0.5f, [&] { ++ended; });
    EXPECT_EQ(Listed("1"), 0u);  // still loading
    Frames(1);
    ASSERT_EQ(Listed("1"), 1u);
    auto data = audio->Instances("1").front();
    ASSERT_NE(data->AudioSource(), nullptr);
    EXPECT_TRUE(data->AudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(data->AudioSource()->volume(), 0.5f);
    EXPECT_EQ(engine::SceneObject::Find("AudioMgr"), audio->View());

    // The sound lasts 1 s, so it is still going after 0.9 s and has ended by 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(ended, 0);
    Seconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Listed("1"), 0u);
    // The source is kept for the next sound once its own has ended.
    EXPECT_EQ(audio->FreeSourceCount(), 1u);
    EXPECT_TRUE(audio->IsPlaying("1"));  // played once since the manager was made
    EXPECT_FALSE(audio->IsPlaying("2"));
}

TEST_F(AudioMgrTest, APausedSoundEndsAsMuchLaterAsItWasPaused) {
    ASSERT_NE(PlayNow("1"), nullptr);
    Seconds(0.2);
    // Paused after 0.2 s, the sound has 0.8 s left however long the pause lasts. After resuming,
    // 0.7 s brings it to 0.9 s, still listed, and another 0.2 s takes it past its end.
    audio->Pauce("1");
    EXPECT_FALSE(audio->Instances("1").front()->AudioSource()->isPlaying());
    Seconds(3.0);
    audio->Resume("1");
    Seconds(0.7);
    EXPECT_EQ(Listed("1"), 1u);
    Seconds(0.2);
    EXPECT_EQ(Listed("1"), 0u);
}

TEST_F(AudioMgrTest, ALoopHasNoEndTaskAndStaysListedUntilStopAll) {
    auto data = PlayNow("2", true);
    ASSERT_NE(data, nullptr);
    // Without a loop there would be one task waiting to end the sound.
    EXPECT_EQ(timer->TaskCount(), 0u);
    Seconds(3.0);
    EXPECT_EQ(Listed("2"), 1u);
    EXPECT_TRUE(data->AudioSource()->isPlaying());
    audio->StopAll();
    EXPECT_EQ(Listed("2"), 0u);
    EXPECT_FALSE(data->AudioSource()->isPlaying());
    // IsPlaying still answers true after StopAll, so it can't be used to ask whether a sound is
    // heard now.
    EXPECT_TRUE(audio->IsPlaying("2"));
}

TEST_F(AudioMgrTest, SoundsAskedForWhileAllIsPausedAreDroppedNotQueued) {
    struct Case {
        const char* what;
        const char* path;
        std::function<void()> play;
    };
    // In this order: the second case leaves "2" cached for the third.
    const std::vector<Case> cases = {
        {"a clip not loaded yet", "1",
         [&] {
             audio->PauceAll();
             audio->Play(1);
         }},
        {"switched off while it loaded", "2",
         [&] {
             audio->Play(2);
             audio->PauceAll();
         }},
        {"a cached clip", "2",
         [&] {
             // A failed ASSERT inside a lambda leaves only the lambda, so the loop below would
             // still go on with this case.
             ASSERT_NE(audio->CachedClip("2"), nullptr);
             audio->PauceAll();
             audio->Play(2);
         }},
    };
    for (const Case& c : cases) {
        c.play();
        // Two frames under the pause let a pending load finish, and two more after ResumeAll would
        // bring out any sound that had been queued.
        Frames(2);
        audio->ResumeAll();
        Frames(2);
        EXPECT_EQ(Listed(c.path), 0u) << c.what;
        EXPECT_EQ(timer->TaskCount(), 0u) << c.what;
    }
}

TEST_F(AudioMgrTest, PauceAllHoldsEverySoundAndItsEndUntilResumeAll) {
    auto a = PlayNow("1");
    auto b = PlayNow("2", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->AudioSource(), nullptr);
    ASSERT_NE(b->AudioSource(), nullptr);
    audio->PauceAll();
    EXPECT_TRUE(audio->PausedAll());
    EXPECT_FALSE(a->AudioSource()->isPlaying());
    EXPECT_FALSE(b->AudioSource()->isPlaying());
    // Twice the length of sound "1" passes while everything is held. It stays listed, and ends
    // only after a further second of play.
    Seconds(2.0);
    EXPECT_EQ(Listed("1"), 1u);
    audio->ResumeAll();
    EXPECT_TRUE(a->AudioSource()->isPlaying());
    EXPECT_TRUE(b->AudioSource()->isPlaying());
    Seconds(1.0);
    EXPECT_EQ(Listed("1"), 0u);
}

// If a second stop returned the source to the free list again, two later sounds would be handed
// the same one. Each case stops a sound twice in its own way, then starts two loops and compares
// their sources.
TEST_F(AudioMgrTest, StoppingASoundTwiceNeverHandsItsSourceToTwoSounds) {
    struct Case {
        const char* how;
        std::function<void(Game::AudioData&)> stopTwice;
    };
    const std::vector<Case> cases = {
        {"by path twice",
         [&](Game::AudioData&) {
             audio->Stop(1);
             audio->Stop("1");
         }},
        {"by instance, then by path",
         [&](Game::AudioData& d) {
             d.Stop();
             audio->Stop("1");
         }},
        {"by path, then its end time passes",
         [&](Game::AudioData&) {
             audio->Stop("1");
             // Long enough for the end time of the 1 s sound to pass after it was stopped by hand.
             Seconds(1.2);
         }},
        {"by path, played again, then by path",
         [&](Game::AudioData&) {
             audio->Stop("1");
             ASSERT_NE(PlayNow("1"), nullptr);
             audio->Stop("1");
         }},
    };
    for (const Case& c : cases) {
        auto first = PlayNow("1");
        ASSERT_NE(first, nullptr) << c.how;
        c.stopTwice(*first);
        // Clears whatever the case left listed, so the two loops draw on the sources it gave back.
        audio->StopAll();
        // Loops do not end by themselves, so both are still playing when they are checked.
        auto x = PlayNow("2", true);
        auto y = PlayNow("2", true);
        ASSERT_TRUE(x && y && x->AudioSource() && y->AudioSource()) << c.how;
        EXPECT_NE(x->AudioSource(), y->AudioSource()) << c.how;
        EXPECT_TRUE(x->AudioSource()->isPlaying()) << c.how;
        EXPECT_TRUE(y->AudioSource()->isPlaying()) << c.how;
        audio->StopAll();
    }
}

TEST_F(AudioMgrTest, AStoppedInstanceNoLongerReachesTheSourceItGaveBack) {
    auto old = PlayNow("1");
    ASSERT_NE(old, nullptr);
    audio->Stop("1");
    // Stopping by path cuts the instance off from its source but leaves it in the list, unlike
    // StopAll, which empties the list.
    EXPECT_EQ(old->AudioSource(), nullptr);
    auto fresh = PlayNow("2", true);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->AudioSource(), nullptr);
    // The old instance is still listed under its clip; pausing that clip leaves the new sound alone.
    EXPECT_EQ(Listed("1"), 1u);
    audio->Pauce("1");
    audio->Resume("1");
    audio->Stop("1");
    EXPECT_TRUE(fresh->AudioSource()->isPlaying());
}

TEST_F(AudioMgrTest, IdleSourcesAreReusedOldestFirst) {
    auto a = PlayNow("2");
    auto b = PlayNow("2");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    engine::AudioSource* first = a->AudioSource();
    // Both sounds last 0.5 s. The first started a frame earlier, so its source is freed first and
    // is the one handed to the next sound.
    Seconds(0.6);
    EXPECT_EQ(audio->FreeSourceCount(), 2u);
    auto c = PlayNow("1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->AudioSource(), first);
    // Still two components on the view: the third sound took over an idle source and added none.
    EXPECT_EQ(audio->View()->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(AudioMgrTest, AFailingEndCallbackIsLoggedAndTheOthersStillEnd) {
    int ended = 0;
    ASSERT_NE(PlayNow("2", false, [] { throw std::runtime_error("listener broke"); }), nullptr);
    ASSERT_NE(PlayNow("2", false, [&] { ++ended; }), nullptr);
    // Both sounds pass their end. The first callback throws, yet its source is freed and the
    // second callback still runs.
    Seconds(0.6);
    EXPECT_TRUE(h.log.Contains("action通知异常-->listener broke"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Listed("2"), 0u);
    EXPECT_EQ(audio->FreeSourceCount(), 2u);
}

TEST_F(AudioMgrTest, AClipThatCannotLoadPlaysNothing) {
    // The recipe "9" names an unknown wave and "404" has no recipe at all; both must end in the
    // same way.
    for (const char* path : {"9", "404"}) {
        audio->Play(path);
        Frames(2);
        EXPECT_EQ(audio->CachedClip(path), nullptr) << path;
        EXPECT_FALSE(audio->IsPlaying(path)) << path;
        EXPECT_TRUE(h.log.Contains(std::string(path) + " load fail!")) << path;
        // Asking by path for a clip that is not there is harmless.
        audio->Pauce(path);
        audio->Resume(path);
        audio->Stop(path);
    }
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "bagpipe"));
    EXPECT_TRUE(audio->View()->GetComponents<engine::AudioSource>().empty());
    EXPECT_EQ(timer->TaskCount(), 0u);
}

TEST_F(AudioMgrTest, PreLoadCachesWithoutPlaying) {
    audio->PreLoad(2);
    audio->PreLoad(1);
    audio->PreLoad(2);
    Frames(1);
    // Asking for 2 again adds no second entry, and the ids keep the order in which they were first
    // asked for.
    EXPECT_EQ(audio->PreloadedIds(), (std::vector<int>{2, 1}));
    ASSERT_NE(audio->CachedClip("2"), nullptr);
    EXPECT_NEAR(audio->CachedClip("2")->length, 0.5f, 1e-3f);
    EXPECT_FALSE(audio->IsPlaying("2"));
    audio->Play(2);
    EXPECT_EQ(Listed("2"), 1u);  // cached: plays at once
}

// One sound is playing and another still loading when the manager is disposed. The 1.5 s that
// follow would cover both the late load and the end of the 1 s sound. The fixture's destructor
// disposes the manager once more, so a second Dispose has to be harmless.
TEST_F(AudioMgrTest, DisposeTakesTheSourcesAndLeavesNoEndToCall) {
    int ended = 0;
    ASSERT_NE(PlayNow("1", false, [&] { ++ended; }), nullptr);
    audio->Play(2);  // still loading when the manager goes
    audio->Dispose();
    Seconds(1.5);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(timer->TaskCount(), 0u);
    EXPECT_EQ(engine::SceneObject::Find("AudioMgr"), nullptr);
    EXPECT_EQ(engine::AudioSystem::Acquire()->ChannelsInUse(), 0);
    audio->Play(1);  // a disposed manager plays nothing
    Frames(1);
    EXPECT_FALSE(audio->IsPlaying("1"));
}

}  // namespace
