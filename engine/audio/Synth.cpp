/*
 * Synthesises notes into a mono float buffer and processes it in place. A caller makes a Track,
 * mixes notes in with Add, runs effects over the whole buffer and finally moves the samples out
 * with WriteTo or MoveTo, which leaves the track empty. A wrapping track is treated as a loop:
 * notes running past the end go on at the start, and echoes and filters carry over the seam. Noise
 * and unison phases draw on one generator per track, so the order of Add calls changes the result.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;

/// Removes the step discontinuity of a naive saw or square around a wrap of the phase.
float PolyBlep(float t, float dt) {
    // t is the phase and dt its step per sample. The correction runs from 0 up to 1 just before
    // the wrap and from -1 back to 0 just after it, so a saw that subtracts it meets at 0 on both
    // sides instead of jumping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

/// Zero-delay-feedback state-variable filter (stable at any cutoff, cheap to retune).
struct Svf {
    // ic1 and ic2 are the filter's memory between samples. Tune must run before the first Step,
    // since with zero coefficients the low-pass output stays 0.
    float ic1 = 0.f, ic2 = 0.f;
    float a1 = 0.f, a2 = 0.f, a3 = 0.f, k = 2.f;
    void Tune(float cutoffHz, float resonance) {
        // The upper limit keeps tan away from its pole at half the sample rate.
        float fc = std::clamp(cutoffHz, 10.f, kRate * 0.45f);
        float g = std::tan(3.14159265f * fc / kRate);
        // k is the damping, from 2 without resonance down to 0.2 at the cap of 0.9; at 0 the
        // filter would ring without end. Retuning leaves the memory alone, so the cutoff can move
        // during a note.
        k = 2.f - 2.f * std::clamp(resonance, 0.f, 0.9f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    /// Returns the low-pass output; `high` receives the high-pass one.
    float Step(float v0, float& high) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        high = v0 - k * v1 - v2;
        return v2;
    }
};

} // namespace

// The level follows attack and decay until the gate, then falls from whatever was reached there.
// With attack 0.1, gate 0.05 and release 0.2, the held level is 0.5, and at t = 0.15 the result is
// 0.5 * 0.5 * 0.5 = 0.125.
float Envelope::Level(float t, float gate) const {
    auto held = [&](float u) {
        if (u < 0.f) return 0.f;
        // With a zero attack this test fails for every u that gets here, so there is no division
        // by zero.
        if (u < attack) return u / attack;
        u -= attack;
        if (decay <= 0.f) return sustain;
        // Exponential fall that reaches the sustain level (within 1%) at the end of the decay.
        return sustain + (1.f - sustain) * std::exp(-4.6f * u / decay);
    };
    if (t <= gate) return held(t);
    if (release <= 0.f) return 0.f;
    float r = 1.f - (t - gate) / release;
    if (r <= 0.f) return 0.f;
    // Squaring the ramp makes the release drop quickly at first and flatten out towards zero.
    return held(gate) * r * r;
}

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float MidiToHz(float midiNote) {
    return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f);
}

// Seed 0 is replaced by 1, because the xorshift generator would stay at 0 for good.
Track::Track(float seconds, bool wrap, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(std::lround(std::max(0.f, seconds) * kRate)), 0.f), wrap_(wrap),
      noise_(seed ? seed : 1u) {}

float Track::Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // The top 24 bits fit a float exactly and map to -1 up to just under 1; 8388608 gives 0.
    return static_cast<float>(noise_ >> 8) * (2.f / 16777216.f) - 1.f;
}

// The second modulo handles negative positions: with 100 samples, -3 becomes 97. The buffer must
// not be empty, which Add checks first.
std::size_t Track::Index(std::int64_t i) const {
    auto n = static_cast<std::int64_t>(samples_.size());
    return static_cast<std::size_t>(((i % n) + n) % n);
}

void Track::Add(const Note& note, float start) {
    if (samples_.empty() || note.duration <= 0.f) return;
    const auto first = static_cast<std::int64_t>(std::lround(start * kRate));
    const auto count = static_cast<std::int64_t>(std::ceil(note.Length() * kRate));
    const int voices = std::max(1, note.unison);
    // Voices with unrelated phases add up in power, so dividing by the square root keeps the
    // loudness about even; four voices each get half the gain.
    const float gain = note.gain / std::sqrt(static_cast<float>(voices));
    const float gateSamples = std::max(1.f, note.duration * kRate);
    // A factor per sample that reaches the end frequency after gateSamples steps: from 200 to 100
    // Hz over 1000 samples it is 0.5 to the power 1/1000. The pitch then holds through the
    // release.
    const float glide =
        note.frequencyEnd > 0.f ? std::pow(note.frequencyEnd / note.frequency, 1.f / gateSamples) : 1.f;

    float phase[16], detune[16];
    for (int v = 0; v < voices && v < 16; ++v) {
        phase[v] = voices > 1 ? Noise() * 0.5f + 0.5f : 0.f; // free-running phases avoid a comb on pads
        float spread =
            voices > 1 ? (static_cast<float>(v) / static_cast<float>(voices - 1)) * 2.f - 1.f : 0.f;
        // Spreads the voices evenly in pitch: three voices at 10 cents lie at -10, 0 and +10, with
        // 1200 cents to the octave.
        detune[v] = std::pow(2.f, spread * note.detuneCents / 1200.f);
    }
    Svf filter;
    const bool filtered = note.cutoff > 0.f;
    const float cutoffGlide =
        filtered && note.cutoffEnd > 0.f ? std::pow(note.cutoffEnd / note.cutoff, 1.f / gateSamples) : 1.f;
    float cutoff = note.cutoff;
    if (filtered) filter.Tune(cutoff, note.resonance);

    float freq = note.frequency;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        // Without wrapping, positions before the buffer are skipped, and the first one past its
        // end finishes the note.
        if (!wrap_ && (at < 0 || at >= static_cast<std::int64_t>(samples_.size()))) {
            if (at >= static_cast<std::int64_t>(samples_.size())) break;
            continue;
        }
        const float t = static_cast<float>(i) / kRate;
        const float level = note.envelope.Level(t, note.duration);
        // Vibrato bends this copy only, so it never builds up in the gliding freq.
        float f = freq;
        if (note.vibratoHz > 0.f)
            f *= std::pow(2.f, note.vibratoCents / 1200.f * std::sin(kTwoPi * note.vibratoHz * t));
        if (static_cast<float>(i) < gateSamples) freq *= glide;

        float s = 0.f;
        if (note.wave == Wave::Noise) {
            s = Noise();
        } else {
            for (int v = 0; v < voices && v < 16; ++v) {
                // Staying below half a cycle per sample keeps PolyBlep's two correction zones from
                // overlapping.
                const float dt = std::min(0.49f, f * detune[v] / kRate);
                float p = phase[v];
                switch (note.wave) {
                case Wave::Sine:
                    s += std::sin(kTwoPi * p);
                    break;
                case Wave::Triangle:
                    s += 4.f * std::fabs(p - 0.5f) - 1.f;
                    break;
                case Wave::Saw:
                    s += 2.f * p - 1.f - PolyBlep(p, dt);
                    break;
                case Wave::Square: {
                    // q is the phase counted from the falling edge: at width 0.25 and p = 0.25 it
                    // is 0. The second PolyBlep therefore smooths that edge as the first smooths
                    // the rising one.
                    float q = p + 1.f - note.pulseWidth;
                    q -= std::floor(q);
                    s += (p < note.pulseWidth ? 1.f : -1.f) + PolyBlep(p, dt) - PolyBlep(q, dt);
                    break;
                }
                case Wave::Noise:
                    break;
                }
                p += dt;
                // Keeping the phase within one cycle preserves float precision on long notes.
                phase[v] = p - std::floor(p);
            }
        }
        if (filtered) {
            if (cutoffGlide != 1.f && static_cast<float>(i) < gateSamples) {
                cutoff *= cutoffGlide;
                // The cutoff moves every sample, but the filter is retuned only every 16th because
                // Tune needs a tan.
                if ((i & 15) == 0) filter.Tune(cutoff, note.resonance);
            }
            float high;
            s = filter.Step(s, high);
        }
        samples_[Index(at)] += s * level * gain;
    }
}

// A feedback delay computed into a copy, so samples_ stays dry until the final blend. A delay that
// rounds to 0 or is at least the buffer's length leaves the track unchanged.
void Track::Echo(float delay, float feedback, float mix) {
    const auto d = static_cast<std::size_t>(std::lround(delay * kRate));
    const std::size_t n = samples_.size();
    if (d == 0 || d >= n) return;
    std::vector<float> wet(samples_); // y[i] = x[i] + feedback * y[i - d]
    const int passes = wrap_ ? 3 : 1; // around the loop until the echoes settle
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // On a loop the first d samples read the buffer's end. In the first pass that is still
            // dry; later passes find the echoes of the pass before.
            float prev = i >= d ? wet[i - d] : (wrap_ ? wet[n + i - d] : 0.f);
            wet[i] = samples_[i] + feedback * prev;
        }
    // A mix of 0 keeps the dry signal and 1 replaces it with the wet one.
    for (std::size_t i = 0; i < n; ++i)
        samples_[i] += mix * (wet[i] - samples_[i]);
}

void Track::LowPass(float cutoffHz, float resonance) {
    Svf f;
    f.Tune(cutoffHz, resonance);
    float high;
    // The output of this run is dropped; it only leaves the filter's memory as it is at the loop's
    // end, so sample 0 continues without a click.
    if (wrap_)
        for (float s : samples_)
            f.Step(s, high); // warm up on the loop's end
    for (float& s : samples_)
        s = f.Step(s, high);
}

// Uses the same filter as LowPass but keeps its second output; a loop gets the same warm-up run.
void Track::HighPass(float cutoffHz) {
    Svf f;
    f.Tune(cutoffHz, 0.f);
    float high;
    if (wrap_)
        for (float s : samples_)
            f.Step(s, high);
    for (float& s : samples_) {
        f.Step(s, high);
        s = high;
    }
}

void Track::SoftClip(float drive) {
    // tanh(0) is 0, so a zero drive would divide by zero in norm, which scales the curve so that
    // an input of 1 still gives 1.
    if (drive <= 0.f) return;
    const float norm = 1.f / std::tanh(drive);
    for (float& s : samples_)
        s = std::tanh(drive * s) * norm;
}

float Track::Peak() const {
    float peak = 0.f;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Track::Normalize(float peak) {
    float p = Peak();
    // A silent track stays as it is rather than being divided by almost nothing. Otherwise a peak
    // of 0.5 brought to 0.9 scales by 1.8.
    if (p <= 1e-9f) return;
    const float k = peak / p;
    for (float& s : samples_)
        s *= k;
}

void Track::FadeEdges(float in, float out) {
    const std::size_t n = samples_.size();
    // Limited to the buffer's length, so a long fade cannot index outside it. A fade of 0 samples
    // skips its loop and the division in it.
    const auto fi = std::min(n, static_cast<std::size_t>(in * kRate));
    const auto fo = std::min(n, static_cast<std::size_t>(out * kRate));
    for (std::size_t i = 0; i < fi; ++i)
        samples_[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (std::size_t i = 0; i < fo; ++i)
        samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void Track::WriteTo(AudioClip& clip) {
    // Drops a pending render, so that length() counts the new samples and EnsureSamples does not
    // overwrite them.
    clip.deferredRender = nullptr;
    clip.deferredSampleCount = 0;
    clip.samples = std::move(samples_);
    samples_.clear();
}

// Replaces what out held; the signature suits the vector that a clip's deferredRender is handed.
void Track::MoveTo(std::vector<float>& out) {
    out = std::move(samples_);
    samples_.clear();
}

} // namespace engine::synth
