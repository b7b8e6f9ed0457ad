// The game's sound design: short percussive effects with pitch glides and filtered noise, and a
// calm 40-second loop (bass, pad, arpeggio, soft drums) over a I-vi-IV-V style progression.
#include "app/art/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <array>

namespace app::SoundBank {

using namespace engine;
using synth::Note;
using synth::Track;
using synth::Wave;

namespace {

// Fills in only the wave, pitch, length and gain; the remaining fields keep Note's defaults, so
// callers add filter, envelope or vibrato to the returned note before handing it to a Track.
Note Tone(Wave wave, float hz, float duration, float gain) {
    Note n;
    n.wave = wave;
    n.frequency = hz;
    n.duration = duration;
    n.gain = gain;
    return n;
}

// Builds on Tone, so `from` is the starting pitch, and the end pitch is the one extra field.
// Falling glides (from above to) give the thumps and zaps below their punch.
Note Glide(Wave wave, float from, float to, float duration, float gain) {
    Note n = Tone(wave, from, duration, gain);
    n.frequencyEnd = to;
    return n;
}

// Replaces the whole envelope with a 1 ms attack and no sustain, so the sound dies away by itself
// however long the note is held. It works on a copy: pitch, wave and filter come through
// unchanged, but an envelope set earlier is lost.
Note Perc(Note n, float decay, float release) {
    n.envelope = {0.001f, decay, 0.f, release};
    return n;
}

/// Finishes a one-shot: a peak well under full scale and faded edges (no clicks).
void Finish(Track& t, float peak, std::string_view name) {
    // The level is set first, then the edges are faded, and the clip is written last because it
    // takes the samples as they stand.
    t.Normalize(peak);
    t.FadeEdges(0.0015f, 0.02f);
    t.WriteTo(AudioClipLibrary::Create(name));
}

// Three layers start together: a falling square for the bark, a noise puff for the air and a low
// sine for the thump. Normalize in Finish sets the final level, so the gains here matter only
// relative to each other.
void BuildShot() {
    Track t(0.22f, false, 11);
    Note body = Perc(Glide(Wave::Square, 900.f, 230.f, 0.07f, 0.35f), 0.05f, 0.05f);
    body.pulseWidth = 0.4f;
    body.cutoff = 5200.f;
    body.cutoffEnd = 1300.f;
    t.Add(body, 0.f);
    Note puff = Perc(Tone(Wave::Noise, 1.f, 0.03f, 0.22f), 0.025f, 0.03f);
    puff.cutoff = 3600.f;
    t.Add(puff, 0.f);
    t.Add(Perc(Glide(Wave::Sine, 190.f, 70.f, 0.06f, 0.55f), 0.05f, 0.04f), 0.f);
    Finish(t, 0.8f, kShot);
}

// The same three layers as BuildShot, made heavier by lower pitches (the body falls from 430 to 90
// Hz instead of 900 to 230), longer decays and a darker filter.
void BuildShotHeavy() {
    Track t(0.38f, false, 12);
    Note body = Perc(Glide(Wave::Saw, 430.f, 90.f, 0.14f, 0.35f), 0.1f, 0.08f);
    body.cutoff = 2600.f;
    body.cutoffEnd = 380.f;
    t.Add(body, 0.f);
    Note puff = Perc(Tone(Wave::Noise, 1.f, 0.08f, 0.35f), 0.06f, 0.08f);
    puff.cutoff = 1900.f;
    puff.cutoffEnd = 300.f;
    t.Add(puff, 0.f);
    t.Add(Perc(Glide(Wave::Sine, 125.f, 45.f, 0.12f, 0.65f), 0.1f, 0.08f), 0.f);
    Finish(t, 0.85f, kShotHeavy);
}

void BuildImpact() {
    Track t(0.36f, false, 13);
    t.Add(Perc(Glide(Wave::Sine, 150.f, 48.f, 0.12f, 0.75f), 0.1f, 0.12f), 0.f);
    Note crunch = Perc(Tone(Wave::Noise, 1.f, 0.05f, 0.45f), 0.04f, 0.06f);
    crunch.cutoff = 1300.f;
    crunch.cutoffEnd = 220.f;
    t.Add(crunch, 0.f);
    t.Add(Perc(Glide(Wave::Triangle, 320.f, 120.f, 0.05f, 0.2f), 0.04f, 0.03f), 0.f);
    Finish(t, 0.85f, kImpact);
}

void BuildPickup() {
    Track t(0.55f, false, 14);
    const float notes[] = {88.f, 95.f}; // E6, B6
    for (int i = 0; i < 2; ++i) {
        float hz = synth::MidiToHz(notes[i]);
        // Each note has a quiet sine an octave above it (double the frequency) for sparkle. The
        // second pair starts 0.07 s after the first, so the two notes overlap.
        Note n = Tone(Wave::Triangle, hz, 0.06f, 0.35f);
        n.envelope = {0.002f, 0.12f, 0.3f, 0.22f};
        t.Add(n, 0.07f * static_cast<float>(i));
        Note shimmer = Tone(Wave::Sine, hz * 2.f, 0.04f, 0.08f);
        shimmer.envelope = {0.002f, 0.08f, 0.2f, 0.15f};
        t.Add(shimmer, 0.07f * static_cast<float>(i));
    }
    // The echo comes before Finish so that the repeats count towards the peak and are covered by
    // the closing fade.
    t.Echo(0.09f, 0.3f, 0.3f);
    Finish(t, 0.7f, kPickup);
}

void BuildMenuClick() {
    Track t(0.07f, false, 15);
    Note tick = Glide(Wave::Sine, 1500.f, 900.f, 0.012f, 0.5f);
    tick.envelope = {0.0005f, 0.02f, 0.f, 0.02f};
    t.Add(tick, 0.f);
    Note air = Perc(Tone(Wave::Noise, 1.f, 0.004f, 0.15f), 0.004f, 0.01f);
    air.cutoff = 6000.f;
    t.Add(air, 0.f);
    // Does by hand what Finish does, with shorter fades: this track lasts 0.07 s, and a 0.02 s
    // closing fade would cover more than a quarter of it.
    t.Normalize(0.6f);
    t.FadeEdges(0.0005f, 0.012f);
    t.WriteTo(AudioClipLibrary::Create(kMenuClick));
}

void BuildUpgrade() {
    Track t(0.85f, false, 16);
    const float notes[] = {72.f, 76.f, 79.f, 84.f}; // C E G C
    for (int i = 0; i < 4; ++i) {
        float hz = synth::MidiToHz(notes[i]);
        // The notes start at 0, 0.06, 0.12 and 0.18 s; the last is held longer, with vibrato and a
        // slower release, so the run lands on it.
        bool last = i == 3;
        Note lead = Tone(Wave::Square, hz, last ? 0.22f : 0.07f, 0.22f);
        lead.pulseWidth = 0.25f;
        lead.cutoff = 3200.f;
        lead.envelope = {0.002f, 0.1f, 0.45f, last ? 0.3f : 0.12f};
        if (last) {
            lead.vibratoHz = 6.f;
            lead.vibratoCents = 18.f;
        }
        t.Add(lead, 0.06f * static_cast<float>(i));
        // Copied once the lead is complete, so both layers share pitch, envelope, filter and
        // vibrato; only wave and gain differ.
        Note body = lead;
        body.wave = Wave::Triangle;
        body.gain = 0.25f;
        t.Add(body, 0.06f * static_cast<float>(i));
    }
    t.Echo(0.11f, 0.3f, 0.3f);
    Finish(t, 0.7f, kUpgrade);
}

void BuildLose() {
    Track t(1.7f, false, 17);
    Note blast = Tone(Wave::Noise, 1.f, 0.8f, 0.8f);
    blast.envelope = {0.002f, 0.5f, 0.25f, 0.7f};
    blast.cutoff = 4200.f;
    blast.cutoffEnd = 110.f;
    t.Add(blast, 0.f);
    Note boom = Glide(Wave::Sine, 95.f, 28.f, 0.5f, 0.85f);
    boom.envelope = {0.002f, 0.35f, 0.2f, 0.4f};
    t.Add(boom, 0.f);
    // Crackle: a few short pops while the blast is loud.
    const float pops[] = {0.05f, 0.11f, 0.19f, 0.24f, 0.33f, 0.42f};
    for (float at : pops) {
        Note pop = Perc(Tone(Wave::Noise, 1.f, 0.012f, 0.25f), 0.01f, 0.02f);
        pop.cutoff = 2600.f;
        t.Add(pop, at);
    }
    // Levelled before clipping so the amount of distortion does not depend on how the layers
    // happened to add up. Clipping changes the peak, so Finish levels the track again.
    t.Normalize(0.9f);
    t.SoftClip(1.4f);
    Finish(t, 0.88f, kLose);
}

void BuildShape() {
    Track t(0.42f, false, 18);
    Note crack = Perc(Glide(Wave::Square, 640.f, 160.f, 0.08f, 0.3f), 0.06f, 0.05f);
    crack.cutoff = 3200.f;
    crack.cutoffEnd = 600.f;
    t.Add(crack, 0.f);
    Note shards = Perc(Tone(Wave::Noise, 1.f, 0.05f, 0.3f), 0.04f, 0.06f);
    shards.cutoff = 5200.f;
    shards.cutoffEnd = 800.f;
    t.Add(shards, 0.f);
    Note sparkle = Tone(Wave::Triangle, 1760.f, 0.03f, 0.14f);
    sparkle.envelope = {0.002f, 0.05f, 0.2f, 0.14f};
    t.Add(sparkle, 0.025f);
    t.Add(sparkle, 0.07f);
    Finish(t, 0.75f, kShape);
}

// ---- Music ---------------------------------------------------------------------------------

constexpr float kBeat = 60.f / 96.f; // seconds
// At 96 beats per minute a beat is 0.625 s and a bar 2.5 s.
constexpr float kBar = 4.f * kBeat;

// The pad tones are listed from low to high; the arpeggio indexes them in that order to rise and
// fall.
struct Chord {
    float bass;               // MIDI note of the root in the bass
    std::array<float, 4> pad; // voicing around middle C, moving by small steps
};

// Cmaj7 Am7 Fmaj7 G6 | Em7 Am7 Dm7 G7, two bars each; G7 leads back to the start.
constexpr std::array<Chord, 8> kChords = {{{36, {55, 59, 64, 67}},
                                           {45, {55, 60, 64, 67}},
                                           {41, {57, 60, 64, 69}},
                                           {43, {55, 59, 62, 64}},
                                           {40, {55, 59, 62, 67}},
                                           {45, {55, 60, 64, 67}},
                                           {38, {57, 60, 62, 65}},
                                           {43, {55, 59, 62, 65}}}};

void RenderMusic(std::vector<float>& out) {
    // Eight chords of two bars each fill these 16 bars, 40 s. Changing the chord count or tempo
    // means changing this and kMusicSeconds together.
    const float length = kBar * 16.f;
    Track pad(length, true, 21), bass(length, true, 22), arp(length, true, 23), drums(length, true, 24),
        hats(length, true, 25);

    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const Chord& chord = kChords[c];
        const float start = static_cast<float>(c) * 2.f * kBar;

        for (float tone : chord.pad) {
            // Held for 4.7 s of the chord's 5 s; the 1.6 s release then carries it into the next
            // chord, so the changes blend.
            Note n = Tone(Wave::Saw, synth::MidiToHz(tone), 2.f * kBar - 0.3f, 0.075f);
            n.unison = 3;
            n.detuneCents = 14.f;
            n.vibratoHz = 0.23f;
            n.vibratoCents = 3.f;
            n.cutoff = 1150.f;
            n.envelope = {0.7f, 1.2f, 0.75f, 1.6f};
            pad.Add(n, start);
        }

        for (int bar = 0; bar < 2; ++bar) {
            const float b0 = start + static_cast<float>(bar) * kBar;
            const float root = synth::MidiToHz(chord.bass), fifth = synth::MidiToHz(chord.bass + 7.f);
            struct Step {
                float beat, beats, hz;
            };
            // Each length is slightly shorter than the gap to the next step (1.4 beats of 1.5, 0.9
            // of 1), which keeps the bass notes apart.
            const Step line[2][4] = {
                {{0.f, 1.4f, root}, {1.5f, 0.4f, root}, {2.f, 0.9f, fifth}, {3.f, 0.9f, root}},
                {{0.f, 1.4f, root}, {1.5f, 0.4f, fifth}, {2.f, 0.9f, root}, {3.f, 0.9f, fifth}}};
            for (const Step& s : line[bar]) {
                Note n = Tone(Wave::Triangle, s.hz, s.beats * kBeat, 0.33f);
                n.cutoff = 520.f;
                n.envelope = {0.01f, 0.25f, 0.7f, 0.12f};
                bass.Add(n, b0 + s.beat * kBeat);
                Note sub = n;
                sub.wave = Wave::Sine;
                sub.gain = 0.22f;
                sub.cutoff = 0.f;
                bass.Add(sub, b0 + s.beat * kBeat);
            }

            // Arpeggio: chord tones an octave up, rising then falling in eighths.
            static constexpr int kUpDown[2][8] = {{0, 1, 2, 3, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 4, 3, 2}};
            for (int e = 0; e < 8; ++e) {
                // Indices past 3 reuse the chord from its lowest tone, one octave higher. With
                // {55, 59, 62, 64}, index 3 gives 64 + 12 = 76 and index 4 gives 55 + 24 = 79.
                int idx = kUpDown[bar][e];
                float tone =
                    chord.pad[static_cast<std::size_t>(idx % 4)] + 12.f * static_cast<float>(1 + idx / 4);
                Note n = Tone(Wave::Triangle, synth::MidiToHz(tone), 0.05f, e % 2 ? 0.07f : 0.09f);
                n.envelope = {0.003f, 0.22f, 0.f, 0.2f};
                n.cutoff = 3200.f;
                arp.Add(n, b0 + static_cast<float>(e) * 0.5f * kBeat);
            }

            // Soft kick on beats 1 and 3, a hushed hat on the off-beats.
            for (int beat = 0; beat < 4; beat += 2) {
                Note kick = Perc(Glide(Wave::Sine, 105.f, 42.f, 0.1f, 0.42f), 0.14f, 0.1f);
                drums.Add(kick, b0 + static_cast<float>(beat) * kBeat);
            }
            for (int beat = 0; beat < 4; ++beat) {
                Note hat = Perc(Tone(Wave::Noise, 1.f, 0.015f, beat % 2 ? 0.05f : 0.035f), 0.03f, 0.04f);
                hats.Add(hat, b0 + (static_cast<float>(beat) + 0.5f) * kBeat);
            }
        }
    }

    // Effects go on before the mix, while the parts are separate, so bass and drums stay dry and
    // only the hats lose their lows.
    arp.Echo(0.75f * kBeat, 0.35f, 0.45f);
    pad.Echo(1.5f * kBeat, 0.25f, 0.25f);
    hats.HighPass(6500.f);

    // A reference into the pad track: the other parts are summed into it, so from here on calls on
    // `pad` shape the whole mix.
    std::vector<float>& mix = pad.samples();
    const std::vector<float>&b = bass.samples(), &a = arp.samples(), &d = drums.samples(),
          &h = hats.samples();
    // Relies on all five tracks having been made with the same length, as only the pad's size is
    // checked.
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] = mix[i] + b[i] + a[i] * 0.9f + d[i] + h[i];
    pad.HighPass(28.f); // no inaudible rumble eating the headroom
    pad.SoftClip(1.1f);
    pad.Normalize(0.55f); // music sits under the effects
    pad.MoveTo(out);
}

} // namespace

void Load() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    BuildShot();
    BuildShotHeavy();
    BuildImpact();
    BuildPickup();
    BuildMenuClick();
    BuildUpgrade();
    BuildLose();
    BuildShape();
    // Only the name, length and renderer are registered here. RenderMusic works from constants
    // alone, so it can run whenever the samples are first needed.
    AudioClipLibrary::CreateDeferred(kMusic, kMusicSeconds, RenderMusic);
}

} // namespace app::SoundBank
