#pragma once
// A small synthesiser for the game's sounds: band-limited oscillators and noise with pitch
// glides, ADSR envelopes, a resonant filter per note, then whole-track effects (echo, filters,
// normalising, edge fades) mixed into a mono float track at the clip sample rate. Tracks may
// wrap, so a note or echo running past the end continues at the start: music loops seamlessly.
// Everything is deterministic: noise comes from the track's own seeded generator.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// Attack-decay-sustain-release amplitude shape. Times in seconds, sustain a level 0 .. 1.
struct Envelope {
    float attack = 0.004f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.06f;
    /// Level at `t` seconds after the note starts, for a gate held `gate` seconds.
    float Level(float t, float gate) const;
};

/// One note: an oscillator (or noise) with a pitch glide, an envelope and an optional filter.
struct Note {
    Wave wave = Wave::Sine;
    float frequency = 440.f;  // Hz at the start
    float frequencyEnd = 0.f; // Hz reached at the end of the gate (exponential glide); 0 none
    float duration = 0.25f;   // seconds the gate is held; the release follows
    float gain = 0.5f;        // peak amplitude
    Envelope envelope;
    float pulseWidth = 0.5f; // duty cycle of square waves
    int unison = 1;          // stacked copies, spread over detuneCents (pads)
    float detuneCents = 0.f;
    float vibratoHz = 0.f;
    float vibratoCents = 0.f;
    /// Low-pass cutoff in Hz (0: unfiltered), gliding to cutoffEnd over the note when set.
    float cutoff = 0.f;
    float cutoffEnd = 0.f;
    float resonance = 0.f; // 0 .. 0.9
    /// The note's total length in seconds (gate plus release).
    float Length() const { return duration + envelope.release; }
};

/// Standard pitch of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float midiNote);

class Track {
public:
    /// An empty track of `seconds`; `wrap` makes notes past the end continue at the start.
    explicit Track(float seconds, bool wrap = false, std::uint32_t seed = 1);

    /// Mixes a note in, starting `start` seconds into the track.
    void Add(const Note& note, float start);
    /// Feedback delay: each echo `delay` seconds later, `feedback` times quieter; `mix` of it
    /// is added to the dry sound.
    void Echo(float delay, float feedback, float mix);
    /// Two-pole filters over the whole track (applied twice around the loop when wrapping, so
    /// the state at the end matches the start).
    void LowPass(float cutoffHz, float resonance = 0.f);
    void HighPass(float cutoffHz);
    /// Gentle saturation: tanh(drive x) / tanh(drive), keeps peaks under 1.
    void SoftClip(float drive);
    /// Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    /// Linear fades at the start and the end (seconds), so a one-shot never clicks.
    void FadeEdges(float in, float out);

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    float Peak() const;
    /// Moves the samples into a clip.
    void WriteTo(AudioClip& clip);
    void MoveTo(std::vector<float>& out);

private:
    float Noise();
    std::size_t Index(std::int64_t i) const;
    std::vector<float> samples_;
    bool wrap_;
    std::uint32_t noise_;
};

} // namespace engine::synth
