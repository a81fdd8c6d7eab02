// The game's sounds, synthesized at start: nothing is loaded from files.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/audio_engine.h"

namespace hy::audio {
namespace {

// One full turn in radians, so sin(kTau * f * t) runs f whole cycles in each second of t.
constexpr double kTau = 6.283185307179586;
constexpr double kRate = kSampleRate;

// A 32-bit xorshift generator. The fixed seed makes a clip come out the same on each run, and the
// state has to stay non-zero, because shifts and xors of zero give zero for good.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the state to 0..2, and the subtraction centres it on zero, so the
        // noise lies in -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Rounds to the nearest sample, so a product that lands a hair below a whole number does not lose
// one. The music's 19.2 seconds give 846720 samples.
size_t SamplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so note 60 gives 440
// * 2^(-9/12), about 261.6 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent or nearly silent buffer is left as it is, which avoids dividing by zero or blowing
    // rounding noise up to full level.
    if (m > 1e-6f)
        for (float& v : s) v *= peak / m;
}

// Writes into a looping buffer: a note's tail wraps to the start, so the loop has no seam.
void AddWrapped(std::vector<float>& buf, size_t at, size_t i, float v) { buf[(at + i) % buf.size()] += v; }

// A plucked or pad note for the music: `shape` picks the timbre.
enum class Timbre { Pad, Bass, Pluck, Kick, Hat, Snare };

// Adds one note into `buf` on top of what is there, so overlapping notes mix. The buffer must
// already have its final size, since AddWrapped takes the position modulo that size. Drums pass
// midi 0 because they ignore the pitch.
void Note(std::vector<float>& buf, double startSec, double lengthSec, int midi, float amp, Timbre timbre, Noise& noise) {
    const size_t at = static_cast<size_t>(startSec * kRate);
    const double f = midi > 0 ? NoteHz(midi) : 0.0;
    // Extra time for the release to fade before the note is cut: exp(-7 * 0.8) leaves a pad at
    // about 0.4 percent, and 0.6 seconds leaves the release factor at about 1.5 percent.
    const double tail = timbre == Timbre::Pad ? 0.8 : 0.6;
    const size_t n = static_cast<size_t>((lengthSec + tail) * kRate);
    double phase = 0.0;
    float hp = 0.0f, prev = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double release = t > lengthSec ? std::exp(-(t - lengthSec) * 7.0) : 1.0;
        double v = 0.0;
        switch (timbre) {
            case Timbre::Pad: {
                // The second sine is 0.35 percent sharp, so the two drift in and out of step. At
                // 261.6 Hz they beat about 0.9 times a second, which gives the pad its slow
                // movement.
                const double attack = std::min(1.0, t / 0.35);
                v = (std::sin(kTau * f * t) + std::sin(kTau * f * 1.0035 * t) * 0.8 +
                     std::sin(kTau * f * 2.0 * t) * 0.18) * attack * release;
                break;
            }
            case Timbre::Bass: {
                // The 6 ms ramp starts the note from zero without a click; after it the
                // exponential decay shapes the sound.
                const double env = std::min(1.0, t / 0.006) * std::exp(-t * 4.5) * release;
                v = (std::sin(kTau * f * t) + 0.35 * std::sin(kTau * 2.0 * f * t)) * env;
                break;
            }
            case Timbre::Pluck: {
                const double env = std::min(1.0, t / 0.004) * std::exp(-t * 6.5) * release;
                v = (std::sin(kTau * f * t) + std::sin(kTau * 3.0 * f * t) / 9.0 + 0.25 * std::sin(kTau * 2.0 * f * t)) * env;
                break;
            }
            case Timbre::Kick: {
                // The drums end at their own fixed times, well before the loop's limit, so the
                // length passed for them does not shape the sound.
                if (t > 0.35) return;
                // The pitch drops from 140 Hz towards 45 Hz, so the phase is summed sample by
                // sample. Computing it as frequency times t would bend the pitch wrongly while the
                // frequency changes.
                phase += kTau * (45.0 + 95.0 * std::exp(-t * 28.0)) / kRate;
                v = std::sin(phase) * std::exp(-t * 11.0);
                break;
            }
            case Timbre::Hat: {
                if (t > 0.08) return;
                const float x = noise.Next();
                hp = x - prev;  // a crude high-pass keeps it airy
                prev = x;
                v = hp * std::exp(-t * 70.0);
                break;
            }
            case Timbre::Snare: {
                if (t > 0.25) return;
                v = (noise.Next() * 0.8 + std::sin(kTau * 190.0 * t) * 0.5) * std::exp(-t * 22.0);
                break;
            }
        }
        AddWrapped(buf, at, i, static_cast<float>(v) * amp);
    }
}

// A warm loop in C major, 100 beats a minute, eight bars: pad, bass, a plucked
// arpeggio with an echo, and light drums.
void Music(std::vector<float>& buf) {
    const double beat = 0.6;
    const double bar = beat * 4.0;
    // The buffer gets its full length before any note is written: a bar is 2.4 seconds, eight make
    // 19.2. The last pad rings past that end and wraps to the start.
    buf.assign(SamplesFor(bar * 8.0), 0.0f);
    struct Chord {
        int root;
        int tones[3];
    };
    const Chord chords[8] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
                             {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    // One generator serves all the drums, so each hat and snare continues the noise sequence
    // instead of repeating the same burst.
    Noise noise;
    // The arpeggio has a buffer of its own so that the echo below repeats it alone, not the pad,
    // bass and drums.
    std::vector<float> arp(buf.size(), 0.0f);
    for (int b = 0; b < 8; ++b) {
        const Chord& c = chords[b];
        const double t0 = b * bar;
        for (int tone : c.tones) Note(buf, t0, bar * 0.92, tone, 0.040f, Timbre::Pad, noise);
        const double bassAt[4] = {0.0, 1.5, 2.0, 3.0};
        const int bassNote[4] = {c.root, c.root, c.root + 12, c.root + 7};
        for (int i = 0; i < 4; ++i) Note(buf, t0 + bassAt[i] * beat, beat * 0.45, bassNote[i], 0.20f, Timbre::Bass, noise);
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
            if (b < 2 && i % 2 == 1) continue;  // the first two bars breathe
            const int p = pattern[i];
            // Pattern step 3 means the first chord tone an octave higher, and the whole line sits
            // another octave up. Tones 60, 64, 67 become 72, 76, 79, with 84 as the top note.
            const int midi = (p == 3 ? c.tones[0] + 12 : c.tones[p]) + 12;
            Note(arp, t0 + i * beat * 0.5, beat * 0.3, midi, 0.055f, Timbre::Pluck, noise);
        }
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0) Note(buf, t0 + i * beat, 0.3, 0, 0.30f, Timbre::Kick, noise);
            else if (b >= 2) Note(buf, t0 + i * beat, 0.2, 0, 0.06f, Timbre::Snare, noise);
            Note(buf, t0 + (i + 0.5) * beat, 0.05, 0, b >= 2 ? 0.05f : 0.03f, Timbre::Hat, noise);
        }
    }
    // Dotted-eighth echo on the arpeggio, wrapping round the loop.
    const size_t delay = static_cast<size_t>(beat * 0.75 * kRate);
    // The length is added before the delay is taken away, so the unsigned index cannot drop below
    // zero. The two echoes lie about 19845 and 39690 samples back, and they read `arp`, not the
    // mixed buffer.
    const size_t n = arp.size();
    for (size_t i = 0; i < n; ++i)
        buf[i] += arp[i] + arp[(i + n - delay) % n] * 0.32f + arp[(i + 2 * n - 2 * delay) % n] * 0.12f;
    Normalize(buf, 0.55f);
}

void Engine(std::vector<float>& s) {
    // 40 Hz and its harmonics fit whole cycles into one second, so the loop is seamless.
    s.assign(SamplesFor(1.0), 0.0f);
    Noise noise;
    std::vector<float> rumble(s.size());
    for (float& v : rumble) v = noise.Next();
    // Low-pass the noise twice round the ring so its start matches its end.
    float y = 0.0f;
    // The first pass only settles the filter's state `y` and leaves the raw noise in place; the
    // second starts from that state and overwrites the samples.
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : rumble) {
            y += (v - y) * 0.04f;
            if (pass == 1) v = y;
        }
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        // The amplitudes fall as k^1.25 so the low harmonics dominate, and the phase offset per
        // harmonic keeps the sines from all starting at zero together.
        for (int k = 1; k <= 10; ++k) v += std::sin(kTau * 40.0 * k * t + k * 0.7) / std::pow(k, 1.25);
        // The level swings between 0.44 and 1.0 twenty times a second, again a whole number of
        // cycles, so this does not break the loop either.
        v *= 0.72 + 0.28 * std::sin(kTau * 20.0 * t);
        s[i] = static_cast<float>(v) + rumble[i] * 1.6f;
    }
    Normalize(s, 0.45f);
}

void Hit(std::vector<float>& s, float seconds) {
    s.assign(SamplesFor(seconds), 0.0f);
    Noise noise;
    double phase = 0.0;
    float lp = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A falling tone from 160 Hz towards 50 Hz makes the thump; the phase is summed for the
        // same reason as in the kick. The filtered noise fades about three times faster and is
        // heard mainly at the start.
        phase += kTau * (50.0 + 110.0 * std::exp(-t * 25.0)) / kRate;
        lp += (noise.Next() - lp) * 0.25f;
        const double env = std::min(1.0, t / 0.002);
        s[i] = static_cast<float>((std::sin(phase) * std::exp(-t * 14.0) + lp * 0.9 * std::exp(-t * 45.0)) * env);
    }
    Normalize(s, 0.8f);
}

void Explosion(std::vector<float>& s, float seconds) {
    s.assign(SamplesFor(seconds), 0.0f);
    Noise noise;
    float lp = 0.0f, lp2 = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cut-off falls as the blast fades: a bright crack, then a dull roar.
        const double cutoff = 200.0 + 2600.0 * std::exp(-t * 3.0);
        // Turns the cut-off into a one-pole filter step: 2800 Hz at the start gives about 0.33,
        // and 200 Hz gives about 0.03. Two filters in a row cut the highs more steeply than one.
        const float a = static_cast<float>(1.0 - std::exp(-kTau * cutoff / kRate));
        lp += (noise.Next() - lp) * a;
        lp2 += (lp - lp2) * a;
        const double env = std::min(1.0, t / 0.008) * std::exp(-t * 2.4);
        double v = lp2 * 2.5 * env + (std::sin(kTau * 38.0 * t) + 0.6 * std::sin(kTau * 55.0 * t)) * 0.5 * std::exp(-t * 2.0);
        // Sparse crackle: about 0.075 percent of the samples pass the test, some 33 a second, and
        // the pops weaken to nothing at 0.6 seconds. After that the test draws no noise.
        if (t < 0.6 && noise.Next() > 0.9985f) v += noise.Next() * 0.8 * (1.0 - t / 0.6);
        s[i] = static_cast<float>(v);
    }
    Normalize(s, 0.9f);
}

// Two short decaying sines an octave apart. Both start at zero, so no attack ramp is needed.
void Click(std::vector<float>& s, float seconds) {
    s.assign(SamplesFor(seconds), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(std::sin(kTau * 2200.0 * t) * std::exp(-t * 90.0) +
                                  0.5 * std::sin(kTau * 1100.0 * t) * std::exp(-t * 60.0));
    }
    Normalize(s, 0.45f);
}

}  // namespace

// Picks the recipe by name and replaces the clip's samples; an unknown name leaves them untouched.
// Music and engine set their own lengths, 19.2 seconds and 1 second, and ignore `duration`, which
// is not updated here.
void Synthesize(AudioClip& clip) {
    if (clip.name == "music") Music(clip.samples);
    else if (clip.name == "engine") Engine(clip.samples);
    else if (clip.name == "hit") Hit(clip.samples, clip.duration);
    else if (clip.name == "explosion") Explosion(clip.samples, clip.duration);
    else if (clip.name == "click") Click(clip.samples, clip.duration);
}

}  // namespace hy::audio
