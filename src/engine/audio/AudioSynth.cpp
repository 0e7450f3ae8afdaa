/*
 * Turns JSON recipes into mono 16-bit clips. Mix checks the recipe and hands it to Effect or
 * Music, which read it into tones and add each sounding to a shared float buffer through Render;
 * ToPcm then converts the sum. PlanClip runs the same reading without rendering, so errors and the
 * length are known at once, and leaves the samples to a maker that calls SynthesizeClip later.
 * AudioClipLibrary loads recipe files this way and caches the clips by path. Problems in a recipe
 * are thrown as RecipeError and come out of the two clip functions as an error text.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMaxSeconds = 180.0;  // a recipe longer than this is a typo, not a track

// Thrown anywhere in the reading and caught in SynthesizeClip and PlanClip, which turn it into
// their `error` text.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// What a layer, a music voice and a drum hit have in common.
struct Tone {
    Wave wave = Wave::Sine;
    // Fraction of each period a square wave spends high.
    double duty = 0.5;
    double volume = 1.0;
    double volumeEnd = -1.0;  // < 0: no slide
    // Attack, decay and release are in seconds; sustain is a level from 0 to 1.
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
    // Used by layers and patterns. Notes bring their own pitch.
    double freq = 440.0;
    double freqEnd = -1.0;  // < 0: no slide
    double lowpass = 0.0;   // Hz, 0 = off
    double highpass = 0.0;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    uint32_t seed = 1;
};

// A misspelt key would otherwise be ignored and the sound quietly come out wrong.
void KnownKeys(const json& o, std::initializer_list<std::string_view> extra, const std::string& where) {
    static constexpr std::string_view kTone[] = {
        "wave", "duty",    "volume",  "volumeEnd", "attack",      "decay",        "sustain", "release",
        "freq", "freqEnd", "lowpass", "highpass",  "vibratoRate", "vibratoDepth", "seed",    "name"};
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& k = it.key();
        bool known = std::find(std::begin(kTone), std::end(kTone), k) != std::end(kTone) ||
                     std::find(extra.begin(), extra.end(), k) != extra.end();
        if (!known)
            throw RecipeError(where + " has an unknown key \"" + k + "\"");
    }
}

// The default is returned without a range check. This lets callers pass a marker outside the
// range, such as -1 for "no slide", which a recipe itself cannot write.
double Num(const json& o, const char* key, double def, double lo, double hi, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end())
        return def;
    if (!it->is_number())
        throw RecipeError(where + "." + key + " is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw RecipeError(where + "." + key + " = " + it->dump() + " is out of range");
    return v;
}

Wave ReadWave(const json& o, const std::string& where) {
    auto it = o.find("wave");
    if (it == o.end())
        return Wave::Sine;
    if (!it->is_string())
        throw RecipeError(where + ".wave is not a name");
    static const std::map<std::string, Wave, std::less<>> names{{"sine", Wave::Sine},
                                                                {"square", Wave::Square},
                                                                {"triangle", Wave::Triangle},
                                                                {"saw", Wave::Saw},
                                                                {"noise", Wave::Noise}};
    auto w = names.find(it->get<std::string>());
    if (w == names.end())
        throw RecipeError(where + ".wave \"" + it->get<std::string>() + "\" is not a waveform");
    return w->second;
}

Tone ReadTone(const json& o, const std::string& where, uint32_t seed) {
    if (!o.is_object())
        throw RecipeError(where + " is not an object");
    Tone t;
    t.wave = ReadWave(o, where);
    t.duty = Num(o, "duty", t.duty, 0.01, 0.99, where);
    t.volume = Num(o, "volume", t.volume, 0.0, 4.0, where);
    t.volumeEnd = Num(o, "volumeEnd", -1.0, 0.0, 4.0, where);
    t.attack = Num(o, "attack", t.attack, 0.0, 30.0, where);
    t.decay = Num(o, "decay", t.decay, 0.0, 30.0, where);
    t.sustain = Num(o, "sustain", t.sustain, 0.0, 1.0, where);
    t.release = Num(o, "release", t.release, 0.0, 30.0, where);
    t.freq = Num(o, "freq", t.freq, 0.0, 20000.0, where);
    t.freqEnd = Num(o, "freqEnd", -1.0, 1.0, 20000.0, where);
    t.lowpass = Num(o, "lowpass", 0.0, 0.0, 20000.0, where);
    t.highpass = Num(o, "highpass", 0.0, 0.0, 20000.0, where);
    t.vibratoRate = Num(o, "vibratoRate", 0.0, 0.0, 50.0, where);
    t.vibratoDepth = Num(o, "vibratoDepth", 0.0, 0.0, 1.0, where);
    // The lowest bit is forced on because the noise generator would stay at zero for ever if it
    // started there. Seeds 4 and 5 therefore give the same noise.
    t.seed = static_cast<uint32_t>(Num(o, "seed", seed, 0.0, 4294967295.0, where)) | 1u;
    return t;
}

// Level at `time` seconds for a tone held for `gate` seconds. The release starts from the level
// reached at the gate, so a tone let go during its attack does not jump. With attack 0.1, gate
// 0.05 and release 0.2, the level at the gate is 0.5, and at 0.15 s half the release has passed,
// giving 0.25.
double EnvelopeAt(const Tone& t, double time, double gate) {
    auto held = [&](double x) {
        if (x < t.attack)
            return t.attack > 0 ? x / t.attack : 1.0;
        x -= t.attack;
        // With a decay of zero this test fails for every x from 0 up, so the division is never by
        // zero.
        if (x < t.decay)
            return 1.0 - (1.0 - t.sustain) * (x / t.decay);
        return t.sustain;
    };
    if (time < gate)
        return held(time);
    if (t.release <= 0.0)
        return 0.0;
    double r = 1.0 - (time - gate) / t.release;
    return r <= 0.0 ? 0.0 : held(gate) * r;
}

// The mix that all tones are added to. `frames` holds the length even when `data` is left empty.
struct Buffer {
    std::vector<float> data;  // empty while only the length is worked out
    int rate = 22050;
    bool wrap = false;  // music: tails that run past the end come round to the start, so the loop is seamless
    size_t frames = 0;

    Buffer(size_t n, int r, bool w, bool render) : data(render ? n : 0, 0.f), rate(r), wrap(w), frames(n) {}
};

// Adds one sounding of `t` at `start` seconds: held for `gate`, then released, sliding from f0 to f1.
void Render(const Tone& t, double f0, double f1, double gate, double gain, double start, Buffer& out) {
    // An empty buffer means only the length is wanted, which makes this the point where a planning
    // run skips the work.
    if (out.data.empty() || gain <= 0.0)
        return;
    // The tone sounds through its release, so the pitch and volume slides are spread over gate
    // plus release and not over the gate alone.
    const double total = gate + t.release;
    const auto frames = static_cast<int64_t>(std::ceil(total * out.rate));
    const auto first = static_cast<int64_t>(std::llround(start * out.rate));
    const auto size = static_cast<int64_t>(out.data.size());
    const double dt = 1.0 / out.rate;
    // Smoothing factor of a one-pole filter: the share of the distance to the input covered per
    // sample. 1000 Hz at a rate of 22050 gives about 0.25. A factor of 1 passes the input through
    // unchanged, which is how the lowpass is turned off.
    const double lpA = t.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * t.lowpass * dt) : 1.0;
    const double hpA = t.highpass > 0 ? 1.0 - std::exp(-kTwoPi * t.highpass * dt) : 0.0;
    // An end frequency that is not positive means no slide.
    const double ratio = (f1 > 0 && f0 > 0) ? f1 / f0 : 1.0;
    const double v1 = t.volumeEnd >= 0 ? t.volumeEnd : t.volume;
    uint32_t rng = t.seed;
    double phase = 0.0, held = 0.0, lp = 0.0, hp = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        int64_t at = first + i;
        // Past the end, an effect is cut off, while music continues from the start of the loop. In
        // a loop of 1000 frames, a tail at frame 1010 is added to frame 10.
        if (at >= size) {
            if (!out.wrap)
                break;
            at %= size;
        }
        const double time = i * dt;
        const double k = total > 0 ? time / total : 0.0;
        // The slide is even in pitch, not in Hz: from 440 to 880, the halfway point is about 622.
        double f = f0 * (ratio == 1.0 ? 1.0 : std::pow(ratio, k));
        if (t.vibratoDepth > 0)
            f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * time);
        double s = 0.0;
        switch (t.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                // Phase counts periods and stays in 0..1, so a duty of 0.25 is high for the first
                // quarter of each one.
                s = phase < t.duty ? 1.0 : -1.0;
                break;
            case Wave::Triangle:
                // Runs from -1 at phase 0 up to 1 at phase 0.5 and back down.
                s = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::Saw:
                s = 2.0 * phase - 1.0;
                break;
            case Wave::Noise:
                s = held;
                break;
        }
        // The phase is built up step by step instead of being computed from the time, so a
        // changing frequency bends the wave without a jump.
        double next = phase + f * dt;
        // Noise is sampled and held once per period: low frequencies rumble, high ones hiss.
        if (t.wave == Wave::Noise && (next >= 1.0 || f <= 0.0 || i == 0)) {
            // Xorshift generator. The state is only ever seeded from the tone, so the same recipe
            // gives the same noise on every run.
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            held = (rng / 4294967295.0) * 2.0 - 1.0;
            // `s` was read before the first value was drawn, so the first sample is set here; it
            // would otherwise be zero.
            if (i == 0)
                s = held;
        }
        phase = next - std::floor(next);
        lp += lpA * (s - lp);
        s = lp;
        if (hpA > 0) {
            // The highpass is the signal minus a lowpassed copy of itself.
            hp += hpA * (s - hp);
            s -= hp;
        }
        const double vol = t.volume + (v1 - t.volume) * k;
        // Added, not stored, because layers, voices and wrapped tails overlap in the same frames.
        out.data[static_cast<size_t>(at)] += static_cast<float>(s * vol * gain * EnvelopeAt(t, time, gate));
    }
}

int ReadRate(const json& doc) {
    return static_cast<int>(Num(doc, "sampleRate", 22050, 8000, 48000, "recipe"));
}

// Builds a one-shot sound from layers. All layers are read before any is rendered, because the
// buffer's default length depends on the one that ends last.
Buffer Effect(const json& doc, int rate, bool render) {
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array() || layers->empty())
        throw RecipeError("recipe.layers must be a list of at least one layer");
    struct Layer {
        Tone tone;
        // Times are in seconds. `every` is the gap between the starts of repeats, `step` the
        // semitones added per repeat and `fade` the factor on the volume per repeat.
        double start, duration, every, step, fade;
        int repeat;
    };
    std::vector<Layer> parsed;
    double end = 0.0;
    for (size_t i = 0; i < layers->size(); ++i) {
        const json& o = (*layers)[i];
        std::string where = "layers[" + std::to_string(i) + "]";
        if (!o.is_object())
            throw RecipeError(where + " is not an object");
        KnownKeys(o, {"start", "duration", "repeat", "every", "step", "fade"}, where);
        // Each layer gets a different default seed, so that stacked noise layers do not play the
        // same sequence.
        Layer l{ReadTone(o, where, static_cast<uint32_t>(i * 7919 + 1)), 0, 0, 0, 0, 1, 1};
        l.start = Num(o, "start", 0.0, 0.0, kMaxSeconds, where);
        l.duration = Num(o, "duration", 0.1, 0.0, kMaxSeconds, where);
        l.repeat = static_cast<int>(Num(o, "repeat", 1, 1, 64, where));
        // By default a repeat starts right where the one before it is released.
        l.every = Num(o, "every", l.duration, 0.0, kMaxSeconds, where);
        l.step = Num(o, "step", 0.0, -48.0, 48.0, where);
        l.fade = Num(o, "fade", 1.0, 0.0, 1.0, where);
        // End of the last repeat with its release. With start 0, repeat 3, every 0.2, duration 0.1
        // and release 0.05 this is 0.4 + 0.1 + 0.05 = 0.55 s.
        end = std::max(end, l.start + (l.repeat - 1) * l.every + l.duration + l.tone.release);
        parsed.push_back(l);
    }
    // A length given in the recipe wins over the computed end; a shorter one cuts the tails, a
    // longer one leaves silence.
    double length = Num(doc, "length", end, 0.001, kMaxSeconds, "recipe");
    // The small subtraction keeps rounding noise just above a whole number from adding a frame.
    Buffer out(static_cast<size_t>(std::ceil(length * rate - 1e-6)), rate, false, render);
    for (const Layer& l : parsed) {
        for (int r = 0; r < l.repeat; ++r) {
            // A step of 12 doubles the frequency with each repeat: 440, 880, 1760. The end of a
            // slide is shifted by the same factor, so its interval is kept.
            double shift = std::pow(2.0, l.step * r / 12.0);
            double f1 = l.tone.freqEnd > 0 ? l.tone.freqEnd * shift : -1.0;
            Render(l.tone, l.tone.freq * shift, f1, l.duration, std::pow(l.fade, r), l.start + r * l.every,
                   out);
        }
    }
    return out;
}

// "C4", "F#3", "Bb5" → frequency in Hz.
double NoteFrequency(std::string_view n, const std::string& where) {
    // Semitones above the C of the same octave, since octave numbers change at C and not at A.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (n.size() < 2 || n[0] < 'A' || n[0] > 'G')
        throw RecipeError(where + ": \"" + std::string(n) + "\" is not a note");
    int semi = kSemis[n[0] - 'A'];
    size_t i = 1;
    if (n[i] == '#') {
        ++semi;
        ++i;
    } else if (n[i] == 'b') {
        --semi;
        ++i;
    }
    // The length is compared first, so "C#" without an octave is refused before n[i] is read past
    // its end.
    if (i + 1 != n.size() || n[i] < '0' || n[i] > '8')
        throw RecipeError(where + ": \"" + std::string(n) + "\" is not a note");
    // MIDI numbering, where A4 is 69 and 440 Hz. For "C4" this is 12 * 5 + 0 = 60, about 261.6 Hz;
    // for "Bb5" it is 12 * 6 + 10 = 82, about 932.3 Hz.
    int midi = 12 * (n[i] - '0' + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    std::vector<double> freqs;  // empty: a rest
    double beats;
};

// Splits text such as "C4+E4:2 r:1 | G4:0.5" into a two-note chord of 2 beats, a rest of 1 and a
// note of half a beat. Bar lines only separate, so their position is not checked against the bar
// length.
std::vector<Note> ReadNotes(const std::string& text, const std::string& where) {
    std::vector<Note> notes;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t endTok = text.find_first_of(" \t\n|", pos);
        std::string tok = text.substr(pos, endTok == std::string::npos ? std::string::npos : endTok - pos);
        pos = endTok == std::string::npos ? text.size() : endTok + 1;
        // Separators in a row, such as the spaces around a bar line, leave empty pieces.
        if (tok.empty())
            continue;
        size_t colon = tok.find(':');
        if (colon == std::string::npos)
            throw RecipeError(where + ": \"" + tok + "\" has no length (write NOTE:BEATS)");
        Note note;
        try {
            size_t used = 0;
            note.beats = std::stod(tok.substr(colon + 1), &used);
            // stod stops at the first character it cannot use, so "1x" would otherwise pass as 1.
            if (used != tok.size() - colon - 1)
                throw std::invalid_argument("tail");
        } catch (const std::exception&) {
            throw RecipeError(where + ": \"" + tok + "\" has no readable length");
        }
        // Written as a negation so that NaN, which stod accepts, fails too. A length above zero is
        // also what lets Music's loop over the notes come to an end.
        if (!(note.beats > 0 && note.beats <= 64))
            throw RecipeError(where + ": \"" + tok + "\" has a length out of range");
        std::string pitch = tok.substr(0, colon);
        if (pitch != "r") {
            size_t from = 0;
            // `from` may equal the size after a trailing '+'. The empty piece then reaches
            // NoteFrequency, which refuses it.
            while (from <= pitch.size()) {
                size_t plus = pitch.find('+', from);
                note.freqs.push_back(
                    NoteFrequency(std::string_view(pitch).substr(
                                      from, plus == std::string::npos ? std::string::npos : plus - from),
                                  where));
                if (plus == std::string::npos)
                    break;
                from = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    if (notes.empty())
        throw RecipeError(where + ".notes is empty");
    return notes;
}

// Builds a loop whose length comes from the bars alone; voices repeat their phrase or pattern to
// fill it. At tempo 120 with 4 beats per bar, 8 bars are 32 beats of 0.5 s, or 16 s.
Buffer Music(const json& doc, int rate, bool render) {
    const double tempo = Num(doc, "tempo", 100, 20, 400, "recipe");
    const double beatsPerBar = Num(doc, "beatsPerBar", 4, 1, 16, "recipe");
    if (!doc.contains("bars"))
        throw RecipeError("recipe.bars is missing (music needs its loop length)");
    const double bars = Num(doc, "bars", 0, 1, 512, "recipe");
    const double spb = 60.0 / tempo;
    const double loopBeats = bars * beatsPerBar;
    if (loopBeats * spb > kMaxSeconds)
        throw RecipeError("recipe is longer than " + std::to_string(int(kMaxSeconds)) + " s");
    auto voices = doc.find("voices");
    if (voices == doc.end() || !voices->is_array() || voices->empty())
        throw RecipeError("recipe.voices must be a list of at least one voice");
    Buffer out(static_cast<size_t>(std::llround(loopBeats * spb * rate)), rate, true, render);
    for (size_t v = 0; v < voices->size(); ++v) {
        const json& o = (*voices)[v];
        std::string where = "voices[" + std::to_string(v) + "]";
        if (!o.is_object())
            throw RecipeError(where + " is not an object");
        KnownKeys(o, {"from", "until", "notes", "gate", "slide", "transpose", "pattern", "step", "duration"},
                  where);
        Tone tone = ReadTone(o, where, static_cast<uint32_t>(v * 104729 + 3));
        const double from = Num(o, "from", 0, 0, loopBeats, where);  // first beat the voice plays
        const double until = Num(o, "until", loopBeats, 0, loopBeats, where);
        auto notesIt = o.find("notes");
        auto patternIt = o.find("pattern");
        // True when both are missing and also when both are given.
        if ((notesIt == o.end()) == (patternIt == o.end()))
            throw RecipeError(where + " needs either notes or a pattern");
        if (notesIt != o.end()) {
            if (!notesIt->is_string())
                throw RecipeError(where + ".notes is not text");
            const std::vector<Note> notes = ReadNotes(notesIt->get<std::string>(), where);
            const double gateFrac = Num(o, "gate", 0.9, 0.05, 1.0, where);
            // Semitones turned into a frequency factor: 12 gives 2, -12 gives 0.5.
            const double slide = std::pow(2.0, Num(o, "slide", 0, -48, 48, where) / 12.0);
            const double transpose = std::pow(2.0, Num(o, "transpose", 0, -48, 48, where) / 12.0);
            double beat = from;
            // The phrase starts over until `until` is reached. The small margin absorbs rounding
            // from adding up beats, which could otherwise squeeze in one more note at the very
            // end.
            while (beat < until - 1e-9) {
                for (const Note& n : notes) {
                    // Only the start of a note is tested; one that begins before `until` sounds
                    // for its full length.
                    if (beat >= until - 1e-9)
                        break;
                    for (double f : n.freqs) {
                        double f0 = f * transpose;
                        // The gate shortens the held part but not the spacing: one beat at tempo
                        // 120 with gate 0.9 is held for 0.45 s, and the next note still starts at
                        // 0.5 s. The release may overlap it.
                        Render(tone, f0, slide == 1.0 ? -1.0 : f0 * slide, n.beats * spb * gateFrac, 1.0,
                               beat * spb, out);
                    }
                    beat += n.beats;
                }
            }
        } else {
            if (!patternIt->is_string())
                throw RecipeError(where + ".pattern is not text");
            std::string pattern;
            for (char c : patternIt->get<std::string>()) {
                // Spaces and bar lines are for reading only and take up no step.
                if (c == ' ' || c == '|')
                    continue;
                if (c != 'x' && c != 'X' && c != '.' && c != '-')
                    throw RecipeError(where + ".pattern has '" + std::string(1, c) + "' (use x, X, . or -)");
                pattern += c;
            }
            if (pattern.empty())
                throw RecipeError(where + ".pattern is empty");
            const double step = Num(o, "step", 0.25, 0.0625, 16, where);
            const double duration = Num(o, "duration", 0.05, 0.0, 10, where);
            const double f1 = tone.freqEnd;
            size_t i = 0;
            // The pattern repeats at its own length, whatever the bar is: 12 steps of 0.25 beat
            // come round every 3 beats. '.' and '-' pass a step in silence.
            for (double beat = from; beat < until - 1e-9; beat += step, i = (i + 1) % pattern.size()) {
                char c = pattern[i];
                if (c == 'x' || c == 'X') {
                    tone.seed = tone.seed * 1664525u + 1013904223u;  // each hit its own grain
                    // A capital X is the accent; a small x sounds at 0.6 of its volume.
                    Render(tone, tone.freq, f1, duration, c == 'X' ? 1.0 : 0.6, beat * spb, out);
                }
            }
        }
    }
    return out;
}

// Reads and checks the whole recipe. Rendering is the costly part: without `render` the result has
// only its length, which the very same reading decides.
Buffer Mix(const json& recipe, bool render, double& master) {
    if (!recipe.is_object())
        throw RecipeError("recipe is not an object");
    for (auto it = recipe.begin(); it != recipe.end(); ++it) {
        static constexpr std::string_view kDoc[] = {"kind",   "name",  "sampleRate",  "volume", "length",
                                                    "layers", "tempo", "beatsPerBar", "bars",   "voices"};
        if (std::find(std::begin(kDoc), std::end(kDoc), it.key()) == std::end(kDoc))
            throw RecipeError("recipe has an unknown key \"" + it.key() + "\"");
    }
    const int rate = ReadRate(recipe);
    // Only read here. It is applied in ToPcm, after all tones are summed.
    master = Num(recipe, "volume", 0.8, 0.0, 4.0, "recipe");
    std::string kind = "effect";
    if (auto k = recipe.find("kind"); k != recipe.end()) {
        if (!k->is_string() || (*k != "effect" && *k != "music"))
            throw RecipeError("recipe.kind must be \"effect\" or \"music\"");
        kind = k->get<std::string>();
    }
    return kind == "music" ? Music(recipe, rate, render) : Effect(recipe, rate, render);
}

std::vector<int16_t> ToPcm(const std::vector<float>& mix, double master) {
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Soft clipping: stacked layers get louder without wrapping round.
        double s = std::tanh(mix[i] * master);
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0));
    }
    return pcm;
}

// Sets everything but the sound; the caller must follow with SetSamples or SetMaker.
std::shared_ptr<AudioClip> NewClip(const std::string& name, const Buffer& mix) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = mix.rate;
    clip->channels = 1;
    return clip;
}

}  // namespace

// Renders at once. Returns null with the reason in `error` when the recipe is faulty; other
// exceptions, such as running out of memory, pass through.
std::shared_ptr<const AudioClip> SynthesizeClip(const json& recipe, const std::string& name,
                                                std::string& error) {
    error.clear();
    try {
        double master = 1.0;
        Buffer mix = Mix(recipe, true, master);
        auto clip = NewClip(name, mix);
        clip->SetSamples(ToPcm(mix.data, master));
        return clip;
    } catch (const RecipeError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

// Reports the same recipe errors as SynthesizeClip, but now and not at the first playback, because
// both go through Mix.
std::shared_ptr<const AudioClip> PlanClip(const json& recipe, const std::string& name, std::string& error) {
    error.clear();
    try {
        double master = 1.0;
        Buffer plan = Mix(recipe, false, master);
        auto clip = NewClip(name, plan);
        // The maker may run long after this call, so it keeps its own copy of the recipe. The
        // shared pointer lets copies of the maker use one document.
        auto doc = std::make_shared<const json>(recipe);
        clip->SetMaker(static_cast<int64_t>(plan.frames), [doc, name] {
            std::string late;
            auto made = SynthesizeClip(*doc, name, late);
            if (!made) {
                Log::Error("audio recipe " + name + ": " + late);  // read fine before; should not happen
                // The clip pads this to its planned length, so a failure is heard as silence.
                return std::vector<int16_t>{};
            }
            return made->Samples();
        });
        return clip;
    } catch (const RecipeError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::filesystem::path& file,
                                                        const std::string& name) {
    // Normalised, so "sfx/../a.json" and "a.json" share one entry.
    const std::string key = file.lexically_normal().generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("audio recipe " + key + " not found");
        return nullptr;
    }
    // Told not to throw: a syntax error gives a discarded value, which is tested next.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("audio recipe " + key + " is not valid JSON");
        return nullptr;
    }
    std::string error;
    auto clip = PlanClip(doc, name, error);
    if (!clip) {
        Log::Error("audio recipe " + key + ": " + error);
        return nullptr;
    }
    // Only successes are stored, so a file that failed is read again on the next call.
    cache[key] = clip;
    return clip;
}

void AudioClipLibrary::Clear() {
    // Drops the cache's own references. Clips still held elsewhere live on, and the next Load of
    // the same path makes a new one.
    Cache().clear();
}

size_t AudioClipLibrary::CachedCount() {
    return Cache().size();
}

}  // namespace engine
