/*
 * Renders two twelve-bar pieces as stereo loops held in memory. The instrument functions each
 * return one mono note or hit, and the two music functions place these by beat into a dry mix,
 * with quieter copies of some parts in a second loop that feeds the reverb. Once every part is in,
 * the reverb tail of that second loop is added to the mix and the result is scaled to a fixed
 * peak, so the gains along the way only set balance. One seeded generator runs through each piece,
 * so the order of the calls that draw from it is part of the sound.
 */
#pragma once
// The two music loops, made by a tiny sequencer over a whole number of bars. Every note is written
// into the loop with wrap-around and the reverb runs round the loop, so the last bar flows into the
// first without a seam. Tempos are chosen so that a beat is a whole number of samples.
#include "tools/make_sounds/Synth.hpp"

#include <initializer_list>
#include <vector>

namespace atelier::sounds {
// Two channels of equal length, addressed in beats from the start of the loop. Notes may run past
// the end, but the loop must hold at least one frame because positions are taken modulo its
// length.
struct StereoLoop {
    // At 120 bpm a beat is 22050 * 60 / 120 = 11025 frames, so 48 beats give 529200 frames per
    // channel.
    StereoLoop(double bpm, int beats)
        : framesPerBeat(kRate * 60.0 / bpm), left(static_cast<std::size_t>(std::llround(framesPerBeat * beats)), 0.0f),
          right(left.size(), 0.0f) {}

    // Rounds to the nearest frame, then wraps: beat 0.5 at 11025 frames per beat is 5512.5 and
    // lands on 5513, while beat 48 of a 48-beat loop lands on 0. Beats must not be negative, since
    // the cast to an unsigned type comes before the modulo.
    std::size_t At(double beat) const { return static_cast<std::size_t>(std::llround(beat * framesPerBeat)) % left.size(); }
    double Seconds(double beats) const { return beats * framesPerBeat / kRate; }
    // Pan from -1 (left) to 1 (right) at equal power.
    void Add(const Samples& s, double beat, float gain, float pan = 0.0f) {
        // Maps pan -1..1 to an angle of 0..90 degrees. The squares of cosine and sine sum to 1, so
        // the power stays level: pan 0 gives both sides about 0.707, pan -1 gives 1 and 0.
        const double angle = (pan + 1.0) * kPi / 4.0;
        AddWrapped(left, s, At(beat), gain * static_cast<float>(std::cos(angle)));
        AddWrapped(right, s, At(beat), gain * static_cast<float>(std::sin(angle)));
    }
    void AddLoop(const StereoLoop& o, float gain) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] += o.left[i] * gain;
            right[i] += o.right[i] * gain;
        }
    }

    // Must stay declared before the channels: members are initialised in declaration order, and
    // the size of left is computed from this value, then the size of right from left.
    double framesPerBeat;
    Samples left, right;
};

// Length is in beats too, so {1.5, .5, 79} starts halfway through the second beat and lasts 0.25 s
// at 120 bpm. Note number 69 is 440 Hz and 12 steps make an octave.
struct Note {
    double beat; // within the bar
    double length;
    int midi;
};
using Bar = std::vector<Note>;

namespace instrument {
// A warm FM body plus a quiet partial two octaves up that dies much faster, which gives the strike
// its ping. Both are rendered at the same length, so one index serves both.
inline Samples EPiano(double hz, double seconds) {
    Samples body = Fm(hz, seconds + 0.6, 1.0, 1.4, 0.3, 0.004, 0.8);
    Samples tine = Fm(hz * 4, seconds + 0.6, 1.0, 0.6, 0.05, 0.001, 0.15);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The gate holds full level until 0.1 s after the written length, then fades over 0.5 s to
        // reach zero just as the buffer ends, which avoids a click.
        body[i] = static_cast<float>((body[i] + 0.4f * tine[i]) * Gate(t, 0, seconds + 0.6, 0.5));
    }
    return body;
}
// The modulation fades with a 0.03 s time constant and the loudness with 0.18 s, so only the
// strike is bright and a nearly pure tone rings on.
inline Samples Marimba(double hz) { return Fm(hz, 0.6, 4.0, 1.8, 0.03, 0.001, 0.18); }
// Sine, octave partial and breath noise share one length and envelope. Drawing the breath advances
// rng by one step per frame, so changing a note's length changes all noise drawn after it.
inline Samples Flute(double hz, double seconds, Rng& rng) {
    const double len = seconds + 0.08;
    // Vibrato of half a percent at 5.2 Hz that grows from nothing over the first 0.2 s, so short
    // notes stay nearly straight.
    auto pitch = [hz](double t) { return hz * (1.0 + 0.005 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.2)); };
    auto env = [len](double t) { return Gate(t, 0.035, len, 0.08); };
    Samples s = Tone(len, Wave::Sine, pitch, env);
    Samples h2 = Tone(len, Wave::Sine, [&](double t) { return 2 * pitch(t); }, env);
    Samples breath = Noise(len, rng, [&](double t) { return 0.08 * env(t); });
    Filter(breath, Biquad::BandPass(hz * 2, 2.0));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.22f * h2[i] + breath[i];
    return s;
}
// The string model can only loop a whole number of samples, so its pitch is approximate; the sine
// underneath is at the exact pitch and carries the low end after the filter has dulled the string.
inline Samples PluckBass(double hz, double seconds, Rng& rng) {
    Samples s = Pluck(hz, seconds + 0.1, rng, 0.997, 0.05);
    Filter(s, Biquad::LowPass(900));
    Samples sub = Tone(seconds + 0.1, Wave::Sine, [hz](double) { return hz; },
                       [seconds](double t) { return Perc(t, 0.004, 0.5) * Gate(t, 0, seconds + 0.1, 0.08); });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The string has no envelope of its own and would stop abruptly, so it is gated here; the
        // sine was already gated when it was made.
        s[i] = static_cast<float>(s[i] * Gate(t, 0, seconds + 0.1, 0.08)) + 0.8f * sub[i];
    }
    return s;
}
inline Samples FunkBass(double hz, double seconds) {
    Samples s = Tone(seconds + 0.05, Wave::Saw, [hz](double) { return hz; },
                     [seconds](double t) { return Perc(t, 0.003, 0.25) * Gate(t, 0, seconds + 0.05, 0.04); });
    // The corner falls from 11.5 times the note's pitch towards 1.5 times with a 0.06 s time
    // constant, so each note opens with a bite and closes quickly. Tying it to the pitch keeps the
    // tone alike across octaves.
    SweepFilter(s, [hz](double t) { return Biquad::LowPass(hz * (1.5 + 10.0 * std::exp(-t / 0.06)), 2.0); });
    return s;
}
// Holds full level until the written length and fades over the next 0.5 s, so a bar-long chord
// overlaps the 0.25 s rise of the next one.
inline Samples Pad(double hz, double seconds) {
    Samples s(FramesOf(seconds + 0.5), 0.0f);
    // Three saws 0.4 percent apart beat slowly against each other. The start phases come out as
    // 0.1, 0.3 and 0.5, so they don't begin in step.
    for (double detune : {-0.004, 0.0, 0.004}) {
        Samples v = Tone(seconds + 0.5, Wave::Saw, [hz, detune](double) { return hz * (1 + detune); },
                         [seconds](double t) { return Gate(t, 0.25, seconds + 0.5, 0.5); }, 0.3 + detune * 50);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] += v[i];
    }
    Filter(s, Biquad::LowPass(1300, 0.6));
    return s;
}
inline Samples Stab(double hz, double seconds) {
    Samples s = Tone(seconds + 0.1, Wave::Square, [hz](double) { return hz; },
                     [seconds](double t) { return Perc(t, 0.002, 0.09) * Gate(t, 0, seconds + 0.1, 0.05); });
    Filter(s, Biquad::LowPass(2600, 0.8));
    return s;
}
// The loudness peaks at 1 and settles at 0.55 instead of dying away, so long notes sustain. The
// percussive term alone would start at 0.55, so the gate's 4 ms attack is what brings the note in
// from silence.
inline Samples Lead(double hz, double seconds) {
    Samples s = Tone(seconds + 0.12, Wave::Square,
                     [hz](double t) { return hz * (1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25)); },
                     [seconds](double t) { return (0.55 + 0.45 * Perc(t, 0.004, 0.2)) * Gate(t, 0.004, seconds + 0.12, 0.1); });
    SweepFilter(s, [hz](double t) { return Biquad::LowPass(hz * (2.0 + 6.0 * std::exp(-t / 0.12)), 1.2); });
    return s;
}
// The pitch drops from 150 to 48 Hz within 0.09 s, which makes the thump.
inline Samples Kick() {
    Samples s = Tone(0.35, Wave::Sine, [](double t) { return Glide(150, 48, t / 0.09); },
                     [](double t) { return Perc(t, 0.001, 0.16); });
    // Adds a click: a step of 0.3 that ramps to zero over 60 samples, about 2.7 ms.
    for (std::size_t i = 0; i < 60 && i < s.size(); ++i) s[i] += 0.3f * static_cast<float>(1.0 - i / 60.0);
    return s;
}
inline Samples Clap(Rng& rng) {
    Samples s = Noise(0.25, rng, [](double t) {
        // Three bursts at 0, 11 and 22 ms imitate several hands, and only the last has a longer
        // tail. Perc is zero for negative time, so each burst stays silent until its start, and
        // taking the maximum rather than the sum keeps the level at 1 or below.
        return std::max({Perc(t, 0.0005, 0.006), Perc(t - 0.011, 0.0005, 0.006), 0.8 * Perc(t - 0.022, 0.0005, 0.08)});
    });
    Filter(s, Biquad::BandPass(1300, 1.1));
    return s;
}
// High-passed noise for the wires over a short 190 Hz sine for the drum head, both 0.2 s long so
// they can be summed by index.
inline Samples Snare(Rng& rng) {
    Samples s = Noise(0.2, rng, [](double t) { return Perc(t, 0.001, 0.07); });
    Filter(s, Biquad::HighPass(1800));
    Samples body = Tone(0.2, Wave::Sine, [](double) { return 190.0; }, [](double t) { return 0.6 * Perc(t, 0.001, 0.05); });
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += body[i];
    return s;
}
inline Samples Hat(Rng& rng, bool open) {
    Samples s = Noise(open ? 0.3 : 0.08, rng, [open](double t) { return Perc(t, 0.0005, open ? 0.11 : 0.022); });
    Filter(s, Biquad::HighPass(7000, 0.8));
    return s;
}
// The 8 ms attack is far slower than the hat's 0.5 ms, which turns the noise into a soft swish.
inline Samples Shaker(Rng& rng) {
    Samples s = Noise(0.12, rng, [](double t) { return Perc(t, 0.008, 0.045); });
    Filter(s, Biquad::BandPass(7000, 0.9));
    return s;
}
} // namespace instrument

// Light and bouncy shop music: electric piano, flute and glockenspiel over a plucked bass.
inline StereoLoop BackgroundMusic() {
    using namespace instrument;
    // The chord, root and melody tables must each hold this many entries, as they are indexed by
    // bar without a bounds check.
    constexpr int kBars = 12;
    // Both loops need the same tempo and length, because they are combined frame by frame after
    // the reverb.
    StereoLoop mix(120.0, kBars * 4), send(120.0, kBars * 4);
    Rng rng(0xBE11);
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},
                                                  {60, 64, 67}, {55, 59, 64}, {57, 60, 65}, {55, 59, 62},
                                                  {57, 60, 64}, {57, 60, 65}, {57, 62, 65}, {55, 59, 62}};
    const std::vector<int> roots = {48, 45, 41, 43, 48, 40, 41, 43, 45, 41, 38, 43};
    const std::vector<Bar> melody = {
        {{0, 1, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 1, 72}, {3, 1, 74}},
        {{0, 1.5, 76}, {1.5, .5, 72}, {2, 2, 69}},
        {{0, 1, 77}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, .5, 76}, {3.5, .5, 74}},
        {{0, 1.5, 74}, {1.5, .5, 71}, {2, 1.5, 67}},
        {{0, .5, 79}, {.5, .5, 76}, {1, .5, 79}, {1.5, 1.5, 84}, {3, .5, 83}, {3.5, .5, 81}},
        {{0, 1.5, 79}, {1.5, .5, 76}, {2, 2, 71}},
        {{0, .5, 81}, {.5, .5, 79}, {1, .5, 77}, {1.5, 1, 81}, {2.5, 1.5, 84}},
        {{0, 1, 83}, {1, .5, 81}, {1.5, .5, 79}, {2, 2, 74}},
        {{0, .5, 72}, {.5, .5, 76}, {1, 1, 81}, {2, .5, 79}, {2.5, .5, 76}, {3, 1, 72}},
        {{0, .5, 77}, {.5, .5, 81}, {1, 1, 84}, {2, 1, 81}, {3, 1, 77}},
        {{0, .5, 74}, {.5, .5, 77}, {1, 1, 81}, {2, .5, 79}, {2.5, .5, 77}, {3, .5, 76}, {3.5, .5, 77}},
        {{0, 1.5, 79}, {1.5, .5, 74}, {2, 1, 71}, {3, 1, 74}},
    };
    const Samples kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * 4.0;
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        // The lowest chord note goes left, the second right and the third to the centre.
        for (std::size_t k = 0; k < chord.size(); ++k) {
            const Samples pad = Pad(MidiHz(chord[k]), mix.Seconds(4.0));
            mix.Add(pad, b0, 0.035f, k == 0 ? -0.5f : (k == 1 ? 0.5f : 0.0f));
        }
        for (double at : {0.0, 1.5, 2.5, 3.0}) {
            for (int m : chord) {
                const Samples ep = EPiano(MidiHz(m), mix.Seconds(0.4));
                mix.Add(ep, b0 + at, 0.1f, -0.3f);
                send.Add(ep, b0 + at, 0.03f, -0.3f);
            }
        }
        // The bass plays an octave below the table: root 48 gives notes 36, 36, 43 and 48, that is
        // root, root, fifth and octave.
        const int root = roots[static_cast<std::size_t>(bar)];
        for (const Note n : {Note{0, 1, root}, Note{1.5, .5, root}, Note{2, 1, root + 7}, Note{3.5, .5, root + 12}})
            mix.Add(PluckBass(MidiHz(n.midi - 12), mix.Seconds(n.length), rng), b0 + n.beat, 0.28f);
        for (const Note& n : melody[static_cast<std::size_t>(bar)]) {
            const Samples flute = Flute(MidiHz(n.midi), mix.Seconds(n.length), rng);
            mix.Add(flute, b0 + n.beat, 0.24f, 0.2f);
            send.Add(flute, b0 + n.beat, 0.1f, 0.2f);
            // The glockenspiel doubles the tune, louder in the last third.
            const Samples glock = Chime(MidiHz(n.midi + 12), 0.9, 0.35, 0.6);
            const float glockGain = bar >= 8 ? 0.08f : 0.035f;
            mix.Add(glock, b0 + n.beat, glockGain, 0.35f);
            // Follows glockGain, so the share of reverb stays the same when the part gets louder.
            send.Add(glock, b0 + n.beat, glockGain * 0.7f, 0.35f);
        }
        mix.Add(kick, b0, 0.38f);
        mix.Add(kick, b0 + 2, 0.32f);
        // Every second bar gets an extra soft kick half a beat after the main one.
        if (bar % 2 == 1) mix.Add(kick, b0 + 2.5, 0.2f);
        mix.Add(Clap(rng), b0 + 1, 0.22f, -0.1f);
        mix.Add(Clap(rng), b0 + 3, 0.22f, -0.1f);
        // Odd steps are the offbeats and are the louder ones, which gives the bounce.
        for (int e = 0; e < 8; ++e) mix.Add(Shaker(rng), b0 + e * 0.5, e % 2 ? 0.5f : 0.28f, 0.45f);
    }
    // The right channel's delay lines are longer, by 23 samples in the combs and 11 in the
    // all-passes, so the two tails differ and sound wide. The tail length of 0 has no effect on a
    // wrapped loop.
    const Samples wetL = Reverb(send.left, 1.0, 0.82, true, 0, 0);
    const Samples wetR = Reverb(send.right, 1.0, 0.82, true, 0, 23);
    // Reverb returns the dry signal plus the tail. The dry notes are already in the mix, so the
    // send is subtracted to leave the tail alone.
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        mix.left[i] += wetL[i] - send.left[i];
        mix.right[i] += wetR[i] - send.right[i];
    }
    // Both channels share one scale factor, taken from the louder peak, so the panning survives.
    // It has to come after the tails are added, since they can raise the peak.
    NormalizeStereo(mix.left, mix.right, 0.85f);
    return mix;
}

// Upbeat runway groove: four on the floor, octave bass, offbeat stabs and a square-wave hook.
inline StereoLoop CatwalkMusic() {
    using namespace instrument;
    constexpr int kBars = 12;
    StereoLoop mix(126.0, kBars * 4), send(126.0, kBars * 4);
    Rng rng(0xCA7);
    const std::vector<std::vector<int>> chords = {{53, 57, 60, 64}, {55, 59, 62, 67}, {55, 59, 62, 64}, {57, 60, 64, 67},
                                                  {53, 57, 60, 64}, {55, 59, 62, 67}, {55, 60, 64, 67}, {55, 60, 64, 67},
                                                  {53, 57, 60, 64}, {55, 59, 62, 67}, {55, 59, 62, 64}, {57, 60, 64, 67}};
    const std::vector<int> roots = {41, 43, 40, 45, 41, 43, 48, 48, 41, 43, 40, 45};
    const Bar f = {{0, .5, 81}, {.75, .25, 84}, {1.5, .5, 81}, {2, .5, 79}, {3, .5, 77}, {3.5, .5, 79}};
    const Bar g = {{0, .75, 83}, {1, .5, 86}, {1.5, .5, 83}, {2.5, .5, 79}, {3, 1, 81}};
    const Bar em = {{0, .5, 79}, {.75, .25, 83}, {1.5, .5, 79}, {2, .5, 76}, {3, .5, 74}, {3.5, .5, 76}};
    const Bar am = {{0, 1, 84}, {1, .5, 83}, {1.5, .5, 81}, {2, 1.5, 76}};
    const Bar c1 = {{0, .5, 79}, {.5, .5, 84}, {1, .5, 88}, {1.5, .5, 84}, {2, 1, 79}, {3, 1, 76}};
    const Bar c2 = {{0, 1.5, 88}, {1.5, .5, 86}, {2, .5, 84}, {2.5, .5, 83}, {3, 1, 79}};
    // The two empty bars, 8 and 9, leave the hook silent and must line up with the breakdown bars
    // below.
    const std::vector<Bar> lead = {f, g, em, am, f, g, c1, c2, {}, {}, em, am};
    const Samples kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * 4.0;
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        // Here the kick drops from 0.42 to 0.25 and the marimba doubles from 0.07 to 0.14, taking
        // the place of the hook.
        const bool breakdown = bar == 8 || bar == 9;
        for (int beat = 0; beat < 4; ++beat) {
            mix.Add(kick, b0 + beat, breakdown ? 0.25f : 0.42f);
            if (beat % 2 == 1) mix.Add(Clap(rng), b0 + beat, 0.25f, 0.05f);
            mix.Add(Hat(rng, true), b0 + beat + 0.5, 0.12f, 0.3f);
            // Closed hats fill the sixteenths of the beat except step 2, which falls at 0.5 where
            // the open hat sounds.
            for (int s = 0; s < 4; ++s)
                if (s != 2) mix.Add(Hat(rng, false), b0 + beat + s * 0.25, s == 0 ? 0.1f : 0.06f, 0.4f);
            for (int m : chord) {
                const Samples stab = Stab(MidiHz(m), mix.Seconds(0.22));
                mix.Add(stab, b0 + beat + 0.5, 0.07f, -0.35f);
                send.Add(stab, b0 + beat + 0.5, 0.02f, -0.35f);
            }
        }
        const int root = roots[static_cast<std::size_t>(bar)];
        // Eighth notes alternate between an octave below the table's root and the root itself:
        // root 41 gives 29, 41, 29, 41.
        for (int e = 0; e < 8; ++e)
            mix.Add(FunkBass(MidiHz(root + (e % 2 ? 12 : 0) - 12), mix.Seconds(0.4)), b0 + e * 0.5, 0.16f);
        // Sixteenths cycle upwards through the chord an octave higher, four times per bar with
        // four-note chords: step 5 of the first bar takes index 1, so 57 + 12 = 69.
        for (int s = 0; s < 16; ++s) {
            const int m = chord[static_cast<std::size_t>(s) % chord.size()] + 12;
            const Samples arp = Marimba(MidiHz(m));
            mix.Add(arp, b0 + s * 0.25, breakdown ? 0.14f : 0.07f, 0.55f);
            send.Add(arp, b0 + s * 0.25, 0.04f, 0.55f);
        }
        for (const Note& n : lead[static_cast<std::size_t>(bar)]) {
            const Samples l = Lead(MidiHz(n.midi), mix.Seconds(n.length));
            mix.Add(l, b0 + n.beat, 0.16f, 0.15f);
            send.Add(l, b0 + n.beat, 0.06f, 0.15f);
        }
        // Eight sixteenths from beat 2 with gains rising from 0.08 to 0.29. The last starts 2625
        // frames before the loop's end and is 4410 long, so its remaining 1785 frames sound over
        // the first beat.
        if (bar == kBars - 1) // a snare run back into the top
            for (int s = 0; s < 8; ++s) mix.Add(Snare(rng), b0 + 2 + s * 0.25, 0.08f + 0.03f * s, -0.05f);
    }
    // A room value of 0.78 feeds less back than the 0.82 of the other piece, so the tail is
    // shorter and leaves the faster groove clearer.
    const Samples wetL = Reverb(send.left, 1.0, 0.78, true, 0, 0);
    const Samples wetR = Reverb(send.right, 1.0, 0.78, true, 0, 23);
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        mix.left[i] += wetL[i] - send.left[i];
        mix.right[i] += wetR[i] - send.right[i];
    }
    NormalizeStereo(mix.left, mix.right, 0.85f);
    return mix;
}
} // namespace atelier::sounds
