/*
 * Checks that JSON sound recipes become 16-bit clips of the right length, pitch, level and shape,
 * and that bad recipes are refused with a useful message. Most tests build a recipe in code, turn
 * it into a clip through Synth and measure the samples with ZeroCrossings or Peak. Others go
 * through PlanClip, which knows a clip's length before its samples exist, or through
 * AudioClipLibrary, which reads recipe files and caches the result. The ShippedRecipes tests run
 * over the real content folder, so a new recipe added there is checked without a code change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/log/Log.h"

namespace {

using nlohmann::json;

// The message is copied out only when the caller asks for it, so tests that expect success can
// leave the pointer out. A null result means the recipe was refused.
std::shared_ptr<const engine::AudioClip> Synth(const json& doc, std::string* error = nullptr) {
    std::string e;
    auto clip = engine::SynthesizeClip(doc, "test", e);
    if (error)
        *error = e;
    return clip;
}

// Attack, decay and release are zero and sustain is full, so the layer lasts exactly its duration
// at a steady level. The length and pitch sums in the tests depend on that; a test that wants an
// envelope overwrites single keys.
json Layer(const char* wave, double freq, double duration) {
    return json{{"wave", wave}, {"freq", freq},   {"duration", duration}, {"attack", 0.0},
                {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.0}};
}

// Counts sign changes in the range from up to but not including to. A zero sample counts as
// positive, so a wave that touches zero and turns back is not counted. A plain wave changes sign
// twice a cycle, which makes the count about twice the frequency times the seconds.
int ZeroCrossings(const engine::AudioClip& clip, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < clip.Samples().size(); ++i)
        if ((clip.Samples()[i - 1] < 0) != (clip.Samples()[i] < 0))
            ++n;
    return n;
}

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    // Widened to int before abs because the negative of -32768 does not fit in an int16_t.
    for (int16_t s : clip.Samples())
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Each case breaks one rule and names a piece of text the message must contain, usually the
// offending key or value, so that whoever wrote the recipe can find the mistake.
TEST(AudioSynth, BrokenRecipesGiveNoClipAndSayWhy) {
    struct Case {
        const char* what;
        json doc;
        const char* fragment;
    };
    // The deep braces matter: a list of pairs that start with a string becomes a JSON object, and
    // one more pair of braces makes it an array holding that object. In the last case 500 bars of
    // four beats at 20 beats a minute would run 500 * 4 * 3 s = 6000 s.
    const std::vector<Case> cases = {
        {"not an object", json::array(), "not an object"},
        {"no layers", json{{"kind", "effect"}}, "layers"},
        {"empty layers", json{{"layers", json::array()}}, "layers"},
        {"unknown wave", json{{"layers", {{{"wave", "kazoo"}}}}}, "kazoo"},
        {"misspelt key", json{{"layers", {{{"wave", "sine"}, {"atack", 0.1}}}}}, "atack"},
        {"negative duration", json{{"layers", {{{"duration", -1}}}}}, "duration"},
        {"text for a number", json{{"layers", {{{"freq", "high"}}}}}, "freq"},
        {"unknown kind", json{{"kind", "speech"}, {"layers", {Layer("sine", 440, 0.1)}}}, "kind"},
        {"music without bars", json{{"kind", "music"}, {"voices", {{{"notes", "C4:1"}}}}}, "bars"},
        {"not a note", json{{"kind", "music"}, {"bars", 1}, {"voices", {{{"notes", "H4:1"}}}}}, "H4"},
        {"note without length", json{{"kind", "music"}, {"bars", 1}, {"voices", {{{"notes", "C4"}}}}}, "C4"},
        {"bad length", json{{"kind", "music"}, {"bars", 1}, {"voices", {{{"notes", "C4:x"}}}}}, "C4:x"},
        {"bad pattern", json{{"kind", "music"}, {"bars", 1}, {"voices", {{{"pattern", "x.o."}}}}}, "'o'"},
        {"notes and pattern",
         json{{"kind", "music"}, {"bars", 1}, {"voices", {{{"notes", "C4:1"}, {"pattern", "x"}}}}}, "either"},
        {"far too long",
         json{{"kind", "music"}, {"bars", 500}, {"tempo", 20}, {"voices", {{{"notes", "C4:1"}}}}}, "longer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Synth(c.doc, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
        // Reading without synthesising refuses the same documents with the same words.
        std::string planError;
        // A fresh string is used here, so text left over from the first call cannot make the
        // comparison pass.
        EXPECT_EQ(engine::PlanClip(c.doc, "test", planError), nullptr) << c.what;
        EXPECT_EQ(planError, error) << c.what;
    }
}

// The expected seconds are written as sums where the recipe has several parts. Music length comes
// from bars * beats * 60 / tempo and not from the notes: 3 bars of 4 beats at 120 give 6 s though
// the only note is one beat long, and 4 bars of 3 beats at 90 give 8 s.
TEST(AudioSynth, LengthsFollowTheRecipe) {
    struct Case {
        const char* what;
        json doc;
        double seconds;
    };
    // Starts fall at 0, 0.2 and 0.4 s. The last one sounds for 0.1 s and releases for 0.05 s, so
    // the clip ends at 0.55 s.
    json repeated = Layer("square", 440, 0.1);
    repeated["repeat"] = 3;
    repeated["every"] = 0.2;
    repeated["release"] = 0.05;
    // Starts at 0.5 s and ends at 0.75 s, after the 0.3 s layer beside it, so the clip must follow
    // the latest end and not the first layer or the sum of both.
    json late = Layer("sine", 440, 0.25);
    late["start"] = 0.5;
    const std::vector<Case> cases = {
        {"one layer", json{{"layers", {Layer("sine", 440, 0.3)}}}, 0.3},
        {"repeats and release", json{{"layers", {repeated}}}, 0.2 * 2 + 0.1 + 0.05},
        {"latest layer ends it", json{{"layers", {Layer("sine", 440, 0.3), late}}}, 0.75},
        {"given length cuts", json{{"length", 0.1}, {"layers", {Layer("sine", 440, 0.3)}}}, 0.1},
        {"music: bars at tempo",
         json{{"kind", "music"}, {"tempo", 120}, {"bars", 3}, {"voices", {{{"notes", "C4:1"}}}}}, 6.0},
        {"music: three beats a bar",
         json{{"kind", "music"},
              {"tempo", 90},
              {"beatsPerBar", 3},
              {"bars", 4},
              {"voices", {{{"pattern", "x"}}}}},
         8.0},
    };
    for (const Case& c : cases) {
        auto clip = Synth(c.doc);
        ASSERT_NE(clip, nullptr) << c.what;
        // A clip holds whole frames, so its length may differ from the exact figure by up to one
        // frame.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0 / clip->sampleRate) << c.what;
    }
}

TEST(AudioSynth, WaveformsSoundAtTheirPitch) {
    // 441 Hz for one second at 22050: 882 sign changes give or take the edges.
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        // 441 Hz divides 22050 evenly, which gives 50 samples a cycle and keeps the count steady
        // for all four shapes.
        auto clip = Synth(json{{"volume", 1.0}, {"layers", {Layer(wave, 441, 1.0)}}});
        ASSERT_NE(clip, nullptr) << wave;
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_NEAR(ZeroCrossings(*clip, 0, clip->Samples().size()), 882, 4) << wave;
        EXPECT_GT(Peak(*clip), 15000) << wave;
    }
}

TEST(AudioSynth, SlidesAndEnvelopesShapeTheSound) {
    // Over one second the pitch goes from 200 to 800 Hz. An even slide averages 350 Hz in the
    // first half and 650 Hz in the second, a ratio of about 1.86; a slide by equal ratios gives 2.
    // Both clear the factor of 1.5, so the test does not fix the curve.
    json rising = Layer("sine", 200, 1.0);
    rising["freqEnd"] = 800;
    auto slide = Synth(json{{"layers", {rising}}});
    ASSERT_NE(slide, nullptr);
    const size_t half = slide->Samples().size() / 2;
    EXPECT_GT(ZeroCrossings(*slide, half, slide->Samples().size()), 1.5 * ZeroCrossings(*slide, 0, half));

    json faded = Layer("square", 300, 1.0);
    // Half a second of attack is 11025 samples at 22050. Sample 1000 is about 9% of the way up,
    // while samples 16000 to 17000 lie past the attack at full level.
    faded["attack"] = 0.5;
    auto env = Synth(json{{"layers", {faded}}});
    ASSERT_NE(env, nullptr);
    // Reads without a bounds check, so both ends must stay within the 22050 samples of this one
    // second clip.
    auto peakIn = [&](size_t from, size_t to) {
        int p = 0;
        for (size_t i = from; i < to; ++i)
            p = std::max(p, std::abs(int(env->Samples()[i])));
        return p;
    };
    EXPECT_LT(peakIn(0, 1000), peakIn(16000, 17000) / 4);  // still rising in the first 45 ms
}

TEST(AudioSynth, TheSameRecipeGivesTheSameSamples) {
    // The noise layer is the one that could vary between runs; the saw beside it checks that
    // mixing is repeatable too.
    json doc{{"layers", {Layer("noise", 8000, 0.2), Layer("saw", 300, 0.2)}}};
    auto a = Synth(doc);
    auto b = Synth(doc);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Samples(), b->Samples());
    // A different seed must change the noise, which shows that the equality above does not come
    // from the seed being ignored.
    doc["layers"][0]["seed"] = 99;
    EXPECT_NE(Synth(doc)->Samples(), a->Samples());
}

TEST(AudioSynth, MusicTailsComeRoundToTheStartSoTheLoopIsSeamless) {
    // One long-released note on the last beat only.
    json doc{{"kind", "music"},
             {"tempo", 120},
             {"bars", 1},
             {"voices", {{{"notes", "r:3 A4:1"}, {"release", 0.4}, {"attack", 0.0}, {"sustain", 1.0}}}}};
    // At 120 beats a minute the bar lasts 2 s. The note starts at 1.5 s and ends exactly at the
    // clip's end, so its whole 0.4 s release has to be folded onto the start.
    auto clip = Synth(doc);
    ASSERT_NE(clip, nullptr);
    // The first 2000 samples are about 90 ms, well inside the folded release. The silent stretch
    // checked below, about 0.68 s to 1.36 s, begins after that tail ends at 0.4 s and stops before
    // the note at 1.5 s.
    int early = 0;
    for (size_t i = 0; i < 2000; ++i)
        early = std::max(early, std::abs(int(clip->Samples()[i])));
    EXPECT_GT(early, 1000);
    // A rest-only stretch in the middle stays silent.
    EXPECT_EQ(*std::max_element(clip->Samples().begin() + 15000, clip->Samples().begin() + 30000), 0);
}

class ShippedRecipes : public ::testing::Test {
  protected:
    static std::filesystem::path Dir() {
        return std::filesystem::path(EMBERWAKE_SOURCE_CONTENT_DIR) / "audio";
    }
};

// The samples themselves are the map key, so two recipes collide only when every sample matches,
// and the failure can then name the earlier one.
TEST_F(ShippedRecipes, EveryRecipeMakesAFittingDistinctSound) {
    std::map<std::vector<int16_t>, std::string> seen;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
        if (entry.path().extension() != ".json")
            continue;
        ++count;
        const std::string id = entry.path().stem().string();
        auto clip = engine::AudioClipLibrary::Load(entry.path(), id);
        ASSERT_NE(clip, nullptr) << id;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. Ids with this prefix are held to music lengths, all others to short effect
        // lengths.
        const bool music = id.rfind("600", 0) == 0;
        if (music) {
            EXPECT_GE(clip->length(), 20.0) << id;
            EXPECT_LE(clip->length(), 90.0) << id;
        } else {
            EXPECT_LE(clip->length(), 3.0) << id;
            EXPECT_GE(clip->length(), 0.03) << id;
        }
        // Heard, and not driven into a flat wall.
        EXPECT_GT(Peak(*clip), 6000) << id;
        EXPECT_LT(Peak(*clip), 32700) << id;
        auto [it, fresh] = seen.emplace(clip->Samples(), id);
        EXPECT_TRUE(fresh) << id << " sounds exactly like " << it->second;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

// The order of the checks matters. Frames and length must be answered from the plan alone, and the
// first call to Samples is what makes the samples, so SamplesMade is read before and after it.
TEST_F(ShippedRecipes, ALoadedClipKnowsItsLengthAndIsSynthesisedOnFirstNeedAsTheEagerOne) {
    for (const char* id : {"600001", "620001"}) {
        std::ifstream in(Dir() / (std::string(id) + ".json"));
        const json doc = json::parse(in);
        std::string error;
        auto lazy = engine::PlanClip(doc, id, error);
        ASSERT_NE(lazy, nullptr) << error;
        auto eager = Synth(doc);
        ASSERT_NE(eager, nullptr);
        EXPECT_FALSE(lazy->SamplesMade()) << id;
        EXPECT_EQ(lazy->Frames(), eager->Frames()) << id;
        EXPECT_EQ(lazy->length(), eager->length()) << id;
        EXPECT_EQ(lazy->Samples(), eager->Samples()) << id;
        EXPECT_TRUE(lazy->SamplesMade()) << id;
    }
}

TEST(AudioClipLibrary, CachesByFileAndLogsWhatItCannotRead) {
    engine::LogCapture log;
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("emberwake-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before Load reads it.
    std::ofstream(dir / "good.json") << R"({"layers":[{"wave":"sine","duration":0.1}]})";
    std::ofstream(dir / "torn.json") << R"({"layers":[{"wave":"sine")";
    std::ofstream(dir / "wrong.json") << R"({"layers":[{"wave":"violin"}]})";

    auto a = engine::AudioClipLibrary::Load(dir / "good.json", "good");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "good");
    // Compares pointers, not contents: a second load must hand back the same clip object.
    EXPECT_EQ(engine::AudioClipLibrary::Load(dir / "good.json", "good"), a);  // made once

    EXPECT_EQ(engine::AudioClipLibrary::Load(dir / "torn.json", "torn"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "torn.json is not valid JSON"));
    EXPECT_EQ(engine::AudioClipLibrary::Load(dir / "wrong.json", "wrong"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "violin"));
    EXPECT_EQ(engine::AudioClipLibrary::Load(dir / "absent.json", "absent"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "absent.json not found"));
    std::filesystem::remove_all(dir);
}

}  // namespace
