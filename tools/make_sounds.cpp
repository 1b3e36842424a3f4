// make_sounds: synthesizes every sound and music of the game into assets/sounds/<name>.wav
// (16-bit PCM, 22050 Hz; mono effects, stereo music). Seeded and free of the clock, so a run
// rebuilds the committed files exactly. Loops ("_AudBb") are built to repeat without a seam.
//
//   make_sounds [--out DIR]      (default: the source tree's assets/sounds)
#include "tools/make_sounds/Music.hpp"
#include "tools/make_sounds/Synth.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace atelier::sounds;

namespace {
// ---- small gestures shared by several sounds ------------------------------------------------------

Samples Blip(double from, double to, double sweep, double decay) {
    // The length follows the decay: 0.03 gives 0.19 s. The sweep is usually shorter than that, so
    // Glide is also called with positions above 1 once t has passed sweep.
    return Tone(decay * 6 + 0.01, Wave::Sine, [=](double t) { return Glide(from, to, t / sweep); },
                [=](double t) { return Perc(t, 0.001, decay); });
}

// Takes its noise from the caller's generator. Adding or removing a click therefore changes the
// random values of whatever is drawn after it in the same sound.
Samples Click(Rng& rng, double hz, double decay, double q = 1.2) {
    Samples s = Noise(decay * 6 + 0.002, rng, [=](double t) { return Perc(t, 0.0003, decay); });
    Filter(s, Biquad::BandPass(hz, q));
    return s;
}

// Band noise whose centre sweeps from `from` to `to`, swelling and fading.
Samples Whoosh(Rng& rng, double seconds, double from, double to, double peakAt) {
    // The rising sine and the falling cosine both equal 1 at peakAt, so the level has no jump
    // there. With 0.2 s and a peak at 0.12, the level is about 0.71 at 0.06 s and again at 0.16 s.
    Samples s = Noise(seconds, rng, [=](double t) {
        return t < peakAt ? std::sin(kPi / 2 * t / peakAt) : std::cos(kPi / 2 * (t - peakAt) / (seconds - peakAt));
    });
    SweepFilter(s, [=](double t) { return Biquad::BandPass(Glide(from, to, t / seconds), 1.4); });
    return s;
}

// Both notes are multiplied by scale, so the interval between them stays the same when callers
// vary the pitch. The second one enters 45 ms later and louder.
Samples Coin(double scale) {
    Samples s = Chime(1976 * scale, 0.7, 0.22, 0.5);
    Add(s, Chime(2637 * scale, 0.7, 0.3, 0.5), 0.045, 1.2f);
    return s;
}

// Two knocks 55 ms apart, each a noise click with a short tone under it. The second is pitched
// lower than the first.
Samples Shutter(Rng& rng, bool motor) {
    Samples s;
    Add(s, Click(rng, 3000, 0.004, 0.8), 0.0, 0.9f);
    Add(s, Blip(2200, 2000, 0.01, 0.01), 0.0, 0.35f);
    Add(s, Click(rng, 1800, 0.005, 0.9), 0.055, 1.0f);
    Add(s, Blip(1500, 1300, 0.01, 0.012), 0.055, 0.3f);
    // Without the motor no noise is drawn for it, so the generator is left in a different state
    // than with it.
    if (motor) {
        // The level flutters 70 times a second between half and one and a half times its middle
        // value. The length appears both as the noise length and as the end of the gate, and the
        // two have to agree.
        Samples whir = Noise(0.24, rng, [](double t) { return 0.25 * Gate(t, 0.03, 0.24, 0.08) * (1 + 0.5 * std::sin(2 * kPi * 70 * t)); });
        Filter(whir, Biquad::BandPass(900, 3));
        Add(s, whir, 0.08);
    }
    return s;
}

Samples Clap(Rng& rng, double hz) {
    Samples s = Noise(0.08, rng, [](double t) { return Perc(t, 0.0005, 0.012); });
    Filter(s, Biquad::BandPass(hz, 1.0));
    return s;
}

// Applied as the last step over a finished mix. The loop sounds do not use it, because a tail
// ringing past the end would break their fixed length.
Samples Space(const Samples& dry, double wet, double room = 0.78, double tail = 1.0) {
    return Reverb(dry, wet, room, false, tail);
}

// A steady noise texture as a seamless loop, shaped by a filter chain and an amplitude curve with
// the loop's period.
Samples NoiseLoop(double seconds, std::uint64_t seed, const std::function<void(Samples&)>& shape, const Curve& amp) {
    // Renders 0.5 s more than the loop needs: 0.3 s is cut from the front and 0.2 s is surplus for
    // the crossfade. A 2 s loop starts as 2.5 s of noise, of which 2.2 s reach LoopCrossfade.
    Rng rng(seed);
    const std::size_t n = FramesOf(seconds), fade = FramesOf(0.2);
    Samples x = Noise(seconds + 0.2 + 0.3, rng, [](double) { return 1.0; });
    shape(x);
    x.erase(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(FramesOf(0.3))); // the filters settle first
    Samples loop = LoopCrossfade(x, n, fade);
    // The curve is applied after the crossfade, so nothing smooths it at the seam. It has to
    // complete whole cycles within the loop, or the level jumps at each repeat.
    for (std::size_t i = 0; i < n; ++i) loop[i] *= static_cast<float>(amp(static_cast<double>(i) / kRate));
    return loop;
}

// ---- voices ------------------------------------------------------------------------------------

using VowelCurve = std::function<Vowel(double)>;

// Uses a generator of its own, made from seed, so a voice takes nothing from the caller's random
// sequence and can be changed without altering the sounds around it.
Samples Say(double seconds, const Curve& f0, const VowelCurve& vowel, const Curve& amp, double breath, std::uint64_t seed,
            double vibrato = 0.02) {
    Rng rng(seed);
    return Voice(seconds, f0, vowel, amp, breath, rng, vibrato);
}

// Pieces of a curve: value at each time, linear (or, for pitch, exponential) between them.
Curve Path(std::vector<std::pair<double, double>> points, bool pitch = true) {
    // The curve owns its points, so it can outlive the call that made it. The list must not be
    // empty and its times must rise. Before the first point and after the last one the value stays
    // constant.
    return [points = std::move(points), pitch](double t) {
        if (t <= points.front().first) return points.front().second;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Reaching segment i means t lies after point i - 1, so the division below never has a
            // zero denominator, even when two points share a time.
            if (t <= points[i].first) {
                const double u = (t - points[i - 1].first) / (points[i].first - points[i - 1].first);
                // For {0, 330} and {0.4, 205} at t = 0.2, u is 0.5. Pitch mode gives about 260 Hz,
                // the geometric middle, where the linear form would give 267.5.
                return pitch ? Glide(points[i - 1].second, points[i].second, u) : Lin(points[i - 1].second, points[i].second, u);
            }
        }
        return points.back().second;
    };
}
VowelCurve Vowels(std::vector<std::pair<double, Vowel>> points) {
    // Follows the same rules as Path: at least one point, rising times and constant ends. Mix
    // blends two whole vowels in place of two numbers.
    return [points = std::move(points)](double t) {
        if (t <= points.front().first) return points.front().second;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (t <= points[i].first)
                return Mix(points[i - 1].second, points[i].second, (t - points[i - 1].first) / (points[i].first - points[i - 1].first));
        return points.back().second;
    };
}

// ---- the sounds --------------------------------------------------------------------------------

Samples Button() {
    // A generator with a fixed seed for this sound alone keeps its noise the same whatever is
    // rendered before it.
    Rng rng(1);
    Samples s = Blip(900, 520, 0.05, 0.03);
    Add(s, Click(rng, 4000, 0.002), 0, 0.3f);
    return s;
}

Samples PopIn() {
    Rng rng(2);
    Samples s;
    // The whoosh peaks at 0.12 s, just after the blip below starts at 0.1 s, so the noise leads
    // into the tone.
    Add(s, Whoosh(rng, 0.2, 1200, 3500, 0.12), 0, 0.5f);
    Add(s, Blip(260, 720, 0.06, 0.05), 0.1, 0.9f);
    return Space(s, 0.15, 0.7, 0.4);
}

Samples StepDone() {
    Rng rng(3);
    Samples s;
    const int notes[] = {84, 88, 91, 96};
    // The notes start 70 ms apart and grow from 0.6 to 0.9 in level, so the highest one stands
    // out.
    for (int i = 0; i < 4; ++i) Add(s, Chime(MidiHz(notes[i]), 1.0, 0.6, 0.7), 0.07 * i, 0.6f + 0.1f * i);
    for (int i = 0; i < 6; ++i) Add(s, Chime(rng.Range(2500, 4200), 0.4, 0.12, 0.4), 0.25 + 0.06 * i, 0.12f);
    return Space(s, 0.35, 0.8, 1.0);
}

Samples Brass(double hz, double seconds) {
    Samples s(FramesOf(seconds + 0.2), 0.0f);
    // Two saws 0.3 percent below and above the note beat against each other. At 1000 Hz they are
    // 997 and 1003, which gives six beats a second.
    for (double detune : {-0.003, 0.003}) {
        Samples v = Tone(seconds + 0.2, Wave::Saw, [=](double t) { return hz * (1 + detune) * (1 + 0.006 * std::sin(2 * kPi * 5 * t) * std::min(1.0, t / 0.3)); },
                         [=](double t) { return Gate(t, 0.02, seconds + 0.2, 0.18); });
        // Mixed by index, so s gets its full length of zeros beforehand and each voice must be at
        // least as long.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] += v[i];
    }
    // The cutoff follows the note: it starts at 1.5 times hz and climbs towards 6.5 times,
    // reaching about 4.7 times after 0.05 s. Low and high notes thus open up in the same way.
    SweepFilter(s, [hz](double t) { return Biquad::LowPass(hz * (1.5 + 5.0 * (1 - std::exp(-t / 0.05))), 0.9); });
    return s;
}

Samples LevelDone() {
    Rng rng(4);
    Samples s;
    const int arp[] = {67, 72, 76};
    // The notes start every 0.12 s, so the chord at 0.36 falls exactly where a fourth would come.
    for (int i = 0; i < 3; ++i) Add(s, Brass(MidiHz(arp[i]), 0.11), 0.12 * i, 0.5f);
    for (int m : {72, 76, 79, 84}) Add(s, Brass(MidiHz(m), 1.0), 0.36, 0.35f);
    // The formula gives the notes 84, 91, 86, 105 and 100: steps of seven folded into one octave,
    // with the last two raised by another octave.
    for (int i = 0; i < 5; ++i) Add(s, Chime(MidiHz(84 + (i * 7) % 12 + 12 * (i / 3)), 1.2, 0.5, 0.6), 0.36 + 0.08 * i, 0.25f);
    Samples cymbal = Noise(1.2, rng, [](double t) { return Perc(t, 0.002, 0.45); });
    Filter(cymbal, Biquad::HighPass(6000));
    Add(s, cymbal, 0.36, 0.2f);
    return Space(s, 0.35, 0.8, 1.0);
}

Samples CollectCoins() {
    Rng rng(5);
    Samples s;
    const double times[] = {0, 0.09, 0.17, 0.26, 0.33, 0.41, 0.5, 0.62};
    for (double t : times) Add(s, Coin(rng.Range(0.97, 1.03)), t + rng.Range(0, 0.015), static_cast<float>(rng.Range(0.5, 0.8)));
    // The last coin starts no later than about 0.635 s, so the two closing chimes stand clear of
    // the run.
    Add(s, Chime(2093, 1.0, 0.5, 0.6), 0.8, 0.8f);
    Add(s, Chime(2637, 1.0, 0.5, 0.6), 0.86, 0.7f);
    return Space(s, 0.2, 0.7, 0.6);
}

Samples CameraClick() {
    Rng rng(6);
    return Space(Shutter(rng, true), 0.1, 0.6, 0.3);
}

Samples CameraBurst() {
    Rng rng(7);
    Samples s;
    double t = 0.05;
    // The gap between shots varies from 0.16 to 0.42 s, so the burst has between 6 and 15 shots
    // before t reaches 2.4.
    for (int shot = 0; t < 2.4; ++shot) {
        Add(s, Shutter(rng, false), t, static_cast<float>(rng.Range(0.7, 1.0)));
        // Counting from 0, shots 2, 5, 8 and so on are followed by a rising whine.
        if (shot % 3 == 2) {
            Samples whine = Tone(0.45, Wave::Sine, [](double u) { return Glide(1800, 5200, u / 0.35); },
                                 [](double u) { return 0.05 * Perc(u, 0.05, 0.2); });
            Add(s, whine, t + 0.08);
        }
        t += rng.Range(0.16, 0.42);
    }
    return Space(s, 0.15, 0.6, 0.4);
}

Samples Audience() {
    Rng rng(8);
    const double length = 3.5;
    Samples s(FramesOf(length), 0.0f);
    // Rises over the first 0.35 s, holds at 1 until 2.2 s, then falls to about 0.37 by 2.7 s. The
    // claps and the murmur share this curve, so they swell and fade together.
    auto density = [](double t) { return std::min(1.0, t / 0.35) * (t < 2.2 ? 1.0 : std::exp(-(t - 2.2) / 0.5)); };
    for (int n = 0; n < 900; ++n) {
        const double t = rng.Range(0, 3.3);
        // Candidate times are spread evenly and then thinned by the density curve. About three
        // quarters of the 900 remain, fewest at the start and towards the end.
        if (rng.Uniform() > density(t)) continue;
        Samples clap = Noise(0.1, rng, [d = rng.Range(0.008, 0.02)](double u) { return Perc(u, 0.0005, d); });
        Filter(clap, Biquad::BandPass(rng.Range(800, 2600), 1.0));
        Add(s, clap, t, static_cast<float>(rng.Range(0.3, 1.0)));
    }
    const Vowel cheers[][3] = {{vowels::U, vowels::O, vowels::O}, {vowels::I, vowels::E, vowels::A}, {vowels::A, vowels::A, vowels::O}};
    for (int v = 0; v < 14; ++v) {
        const double start = rng.Range(0.05, 1.0), dur = rng.Range(0.5, 1.3), base = rng.Range(230, 420);
        const auto& c = cheers[v % 3];
        // The shortest voice lasts 0.5 s, so the pitch point at 0.25 comes before the one at dur
        // and the times keep rising. The seed depends on v, which gives each voice its own noise.
        Samples voice = Say(dur, Path({{0, base}, {0.25, base * 1.35}, {dur, base * 0.9}}), Vowels({{0, c[0]}, {dur * 0.3, c[1]}, {dur, c[2]}}),
                            [dur](double t) { return Gate(t, 0.05, dur, 0.25); }, 0.15, 100 + static_cast<std::uint64_t>(v));
        Add(s, voice, start, static_cast<float>(rng.Range(0.12, 0.25)));
    }
    Samples murmur = Noise(length, rng, [&density](double t) { return 0.3 * density(t); });
    Filter(murmur, Biquad::BandPass(500, 0.8));
    Add(s, murmur, 0);
    // Fixes the length so that the fade below covers the last 0.6 s of the clip. The reverb comes
    // after the fade and can still ring on.
    s.resize(FramesOf(length));
    FadeOut(s, 0.6);
    return Space(s, 0.3, 0.75, 0.8);
}

Samples ScissorsLoop() {
    Rng rng(9);
    Samples loop = NoiseLoop(1.2, 90, [](Samples& x) { Filter(x, Biquad::BandPass(2000, 0.7)); }, [](double) { return 0.05; });
    // Four snips 0.3 s apart fill the 1.2 s exactly, so the step from the last snip back to the
    // first matches the others.
    for (int i = 0; i < 4; ++i) {
        Samples snip;
        Add(snip, Click(rng, 5200, 0.015, 1.5), 0, 0.8f);
        const double rings[] = {3150, 4730, 6210};
        // The decay shortens from 0.02 to 0.015 and 0.01 s, so the higher rings die away sooner.
        for (int r = 0; r < 3; ++r) Add(snip, Blip(rings[r] * rng.Range(0.98, 1.02), rings[r], 0.01, 0.02 - 0.005 * r), 0, 0.3f);
        Add(snip, Blip(420, 200, 0.02, 0.01), 0, 0.25f);
        AddWrapped(loop, snip, FramesOf(0.3 * i + rng.Range(0, 0.005)), static_cast<float>(rng.Range(0.85, 1.0)));
    }
    return loop;
}

Samples SprayLoop() {
    // The two filters leave roughly 2500 to 9000 Hz. The level wobbles at 3 and 7.5 Hz, which
    // makes 6 and 15 whole cycles in 2 s and closes the loop.
    return NoiseLoop(2.0, 10, [](Samples& x) {
        Filter(x, Biquad::HighPass(2500));
        Filter(x, Biquad::LowPass(9000));
    }, [](double t) { return 0.6 * (1 + 0.12 * std::sin(2 * kPi * 3 * t) + 0.06 * std::sin(2 * kPi * 7.5 * t)); });
}

Samples FoamLoop() {
    Rng rng(11);
    Samples loop = NoiseLoop(2.0, 110, [](Samples& x) {
        Filter(x, Biquad::BandPass(3000, 0.6));
    }, [](double t) { return 0.5 * (1 + 0.1 * std::sin(2 * kPi * 2 * t)); });
    for (int i = 0; i < 60; ++i) {
        const double f = rng.Range(900, 2600);
        // A bubble may start right at the end of the loop and last up to 0.07 s. AddWrapped
        // carries the part beyond the end over to the beginning, where plain Add would make the
        // loop longer.
        AddWrapped(loop, Blip(f, f * 1.4, 0.008, rng.Range(0.004, 0.01)), FramesOf(rng.Range(0, 2.0)), static_cast<float>(rng.Range(0.1, 0.3)));
    }
    return loop;
}

Samples RollerLoop() {
    Rng rng(12);
    Samples loop = NoiseLoop(2.0, 120, [](Samples& x) {
        // Copied before the first filter runs, because Filter changes its samples in place and the
        // low layer needs the unfiltered noise.
        Samples low = x;
        Filter(x, Biquad::BandPass(700, 0.8));
        Filter(low, Biquad::LowPass(300));
        for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.6f * low[i];
    }, [](double t) { const double s = std::sin(kPi * t / 0.5); return 0.35 + 0.65 * s * s; });
    // The squared sine above repeats every 0.5 s, giving four strokes per loop. These small
    // crackles are scattered without regard to the strokes.
    for (int i = 0; i < 120; ++i)
        AddWrapped(loop, Click(rng, 3000, 0.002), FramesOf(rng.Range(0, 2.0)), static_cast<float>(rng.Range(0.05, 0.12)));
    return loop;
}

Samples IronLoop() {
    // The remainder of t restarts the burst each second, so the 2 s loop holds two puffs over a
    // steady level of 0.25.
    Samples steam = NoiseLoop(2.0, 13, [](Samples& x) { Filter(x, Biquad::HighPass(3000)); },
                              [](double t) { return 0.25 + 0.75 * Perc(std::fmod(t, 1.0), 0.05, 0.35); });
    Samples glide = NoiseLoop(2.0, 130, [](Samples& x) { Filter(x, Biquad::BandPass(350, 1.0)); },
                              [](double t) { return 0.3 * (0.6 + 0.4 * std::sin(2 * kPi * t)); });
    for (std::size_t i = 0; i < steam.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The hum makes 200 and 400 whole cycles in 2 s, so it meets itself at the seam. Both
        // noise layers are made with the same length, which makes the shared index valid.
        steam[i] += glide[i] + static_cast<float>(0.03 * std::sin(2 * kPi * 100 * t) + 0.015 * std::sin(2 * kPi * 200 * t));
    }
    return steam;
}

Samples RubLoop() {
    Rng rng(14);
    Samples loop = NoiseLoop(1.6, 140, [](Samples& x) {
        // Taken before the band-pass, as in RollerLoop, so that the high layer still has something
        // above 4000 Hz.
        Samples hi = x;
        Filter(x, Biquad::BandPass(1400, 1.3));
        Filter(hi, Biquad::HighPass(4000));
        for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.2f * hi[i];
    }, [](double t) { return 0.2 + 0.8 * std::pow(std::abs(std::sin(kPi * t / 0.2)), 1.5); });
    // The curve above peaks every 0.2 s, eight strokes in 1.6 s. The clicks add grain at random
    // places and wrap around the seam.
    for (int i = 0; i < 200; ++i)
        AddWrapped(loop, Click(rng, rng.Range(2000, 5000), 0.0015), FramesOf(rng.Range(0, 1.6)), static_cast<float>(rng.Range(0.05, 0.15)));
    return loop;
}

Samples IronShow() {
    Rng rng(15);
    Samples s = Noise(0.7, rng, [](double t) { return Perc(t, 0.02, 0.25); });
    Filter(s, Biquad::HighPass(2200));
    Samples body = Noise(0.4, rng, [](double t) { return 0.3 * Perc(t, 0.01, 0.1); });
    Filter(body, Biquad::BandPass(800, 1.0));
    Add(s, body, 0);
    // The gaps of 75, 150 and 100 ms are uneven, which keeps the rattle from sounding like a
    // steady beat.
    for (double t : {0.0, 0.075, 0.225, 0.325}) {
        Add(s, Click(rng, 2500, 0.006, 2), t, 0.4f);
        Add(s, Blip(1700, 1650, 0.01, 0.02), t, 0.15f);
    }
    return s;
}

Samples NecklaceGem() {
    Rng rng(16);
    Samples s = Click(rng, 5000, 0.003);
    Add(s, Chime(2637, 0.5, 0.18, 0.5), 0, 1.0f);
    // The higher chime comes 35 ms later at half the level, so it reads as a sparkle on the first
    // one.
    Add(s, Chime(3951, 0.5, 0.12, 0.4), 0.035, 0.5f);
    return s;
}

Samples PuzzlePiece() {
    Rng rng(17);
    Samples s = Fm(520, 0.3, 2.4, 1.2, 0.01, 0.0005, 0.05);
    Add(s, Click(rng, 2000, 0.002), 0, 0.5f);
    // The two chimes start after the knock, 40 ms apart and rising.
    Add(s, Chime(1568, 0.5, 0.3, 0.6), 0.06, 0.4f);
    Add(s, Chime(2093, 0.5, 0.3, 0.6), 0.1, 0.4f);
    return Space(s, 0.2, 0.7, 0.4);
}

Samples ScoreRun() {
    Samples s;
    // Forty ticks at 50 ms fill 2 s while pitch and level climb. The closing chimes start at 2.0,
    // where the next tick would have come.
    for (int i = 0; i < 40; ++i) {
        const double t = i * 0.05;
        Add(s, Fm(Glide(700, 1600, t / 2.0), 0.05, 3, 1, 0.005, 0.0005, 0.012), t, 0.5f + 0.3f * static_cast<float>(i) / 40);
    }
    Add(s, Chime(2093, 1.0, 0.5, 0.7), 2.0, 1.0f);
    Add(s, Chime(2637, 1.0, 0.5, 0.7), 2.0, 0.6f);
    return Space(s, 0.2, 0.7, 0.5);
}

Samples FurnitureAppears() {
    Rng rng(19);
    Samples s;
    const int run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    // The count has to match the length of run. The eleventh note starts at 0.45 s, and the chord
    // follows at 0.55.
    for (int i = 0; i < 11; ++i) Add(s, Chime(MidiHz(run[i]), 0.6, 0.35, 0.6), 0.045 * i, 0.3f + 0.03f * i);
    for (int m : {84, 88, 91}) Add(s, Chime(MidiHz(m), 1.2, 0.8, 0.6), 0.55, 0.5f);
    Samples shimmer = Noise(1.2, rng, [](double t) { return 0.06 * Gate(t, 0.2, 1.2, 0.6) * (1 + 0.5 * std::sin(2 * kPi * 12 * t)); });
    Filter(shimmer, Biquad::HighPass(6000));
    Add(s, shimmer, 0.1);
    return Space(s, 0.4, 0.85, 1.0);
}

Samples ItemFlies() {
    Rng rng(20);
    Samples s = Blip(300, 800, 0.04, 0.04);
    Add(s, Whoosh(rng, 0.6, 3000, 700, 0.2), 0.04, 0.6f);
    // The chimes step down through 96, 93 and 90, in keeping with the whoosh that falls from 3000
    // to 700 Hz.
    for (int i = 0; i < 3; ++i) Add(s, Chime(MidiHz(96 - 3 * i), 0.4, 0.15, 0.5), 0.15 + 0.1 * i, 0.15f);
    return Space(s, 0.2, 0.7, 0.4);
}

Samples StoreUnlock() {
    Rng rng(21);
    Samples s = Blip(400, 900, 0.04, 0.04);
    Add(s, Chime(1319, 1.0, 0.5, 0.6), 0.03, 0.8f);
    Add(s, Chime(1976, 1.0, 0.5, 0.6), 0.1, 0.7f);
    for (int i = 0; i < 8; ++i) Add(s, Chime(rng.Range(3000, 5000), 0.3, 0.08, 0.3), rng.Range(0.1, 0.5), 0.12f);
    return Space(s, 0.35, 0.8, 0.8);
}

Samples UnlockPanel() {
    Rng rng(22);
    Samples s = Whoosh(rng, 0.16, 500, 4000, 0.12);
    // A short chord at 0.14 s, close to the peak of the whoosh, leads into the full one at 0.3.
    for (int m : {79, 83, 86}) Add(s, instrument::EPiano(MidiHz(m), 0.1), 0.14, 0.25f);
    for (int m : {84, 88, 91, 96}) {
        Add(s, instrument::EPiano(MidiHz(m), 0.7), 0.3, 0.25f);
        Add(s, Chime(MidiHz(m), 1.2, 0.7, 0.6), 0.3, 0.2f);
    }
    Samples shimmer = Noise(1.0, rng, [](double t) { return 0.05 * Gate(t, 0.1, 1.0, 0.6); });
    Filter(shimmer, Biquad::HighPass(7000));
    Add(s, shimmer, 0.3);
    return Space(s, 0.4, 0.82, 1.0);
}

Samples PiggyBank() {
    // The pitch slides from 220 to 520 Hz in 60 ms, then wobbles 14 times a second around 420. The
    // wobble shrinks with a time constant of 0.15 s, so the note settles.
    Samples s = Tone(0.6, Wave::Sine, [](double t) { return t < 0.06 ? Glide(220, 520, t / 0.06) : 420 + 120 * std::sin(2 * kPi * 14 * t) * std::exp(-t / 0.15); },
                     [](double t) { return Perc(t, 0.003, 0.22); });
    for (int i = 0; i < 3; ++i) Add(s, Coin(1.0 + 0.02 * i), 0.12 + 0.09 * i, 0.35f);
    return Space(s, 0.2, 0.7, 0.5);
}

Samples ProgressGrows() {
    Samples s;
    const int scale[] = {84, 86, 88, 89, 91, 93, 95, 96, 98, 100};
    // Ten notes at 0.1 s fill one second. The chime doubles each marimba note quietly at the same
    // pitch.
    for (int i = 0; i < 10; ++i) {
        Add(s, instrument::Marimba(MidiHz(scale[i])), 0.1 * i, 0.6f);
        Add(s, Chime(MidiHz(scale[i]), 0.4, 0.15, 0.4), 0.1 * i, 0.15f);
    }
    return Space(s, 0.25, 0.75, 0.6);
}

Samples WheelTick() {
    Rng rng(25);
    // Left without reverb and only about 50 ms long, so ticks in quick succession stay separate.
    Samples s = Click(rng, 2200, 0.003, 3);
    Add(s, Fm(1800, 0.05, 2.1, 1, 0.004, 0.0003, 0.008), 0, 0.5f);
    return s;
}

Samples Angry() {
    Rng rng(26);
    Samples s = Noise(0.12, rng, [](double t) { return 0.3 * Perc(t, 0.03, 0.04); });
    Filter(s, Biquad::BandPass(1000, 1.0));
    // The product of the two envelopes lets the voice die away early and still forces it to
    // silence at 0.45 s.
    Add(s, Say(0.45, Path({{0, 330}, {0.4, 205}}), Vowels({{0, vowels::U}, {0.2, vowels::M}}),
               [](double t) { return Perc(t, 0.04, 0.16) * Gate(t, 0, 0.45, 0.1); }, 0.3, 260),
        0.04);
    Samples puff = Noise(0.2, rng, [](double t) { return 0.5 * Perc(t, 0.002, 0.04); });
    Filter(puff, Biquad::BandPass(1000, 0.7));
    Add(s, puff, 0.45);
    return Space(s, 0.12, 0.6, 0.3);
}

Samples HappySpin() {
    // The last argument raises the vibrato from the default 0.02 to 0.03.
    Samples s = Say(0.85, Path({{0, 320}, {0.3, 560}, {0.85, 500}}), Vowels({{0, vowels::U}, {0.12, vowels::I}}),
                    [](double t) { return Gate(t, 0.05, 0.85, 0.3); }, 0.12, 270, 0.03);
    return Space(s, 0.12, 0.6, 0.3);
}

Samples HappyClap() {
    Rng rng(28);
    Samples s;
    for (int i = 0; i < 7; ++i) {
        // The higher layer lands up to 10 ms after the lower one, which loosens the otherwise even
        // rhythm of 0.16 s.
        Add(s, Clap(rng, 1500), 0.16 * i + rng.Range(0, 0.01), 0.8f);
        Add(s, Clap(rng, 600), 0.16 * i, 0.4f);
    }
    Add(s, Say(0.55, Path({{0, 340}, {0.2, 470}, {0.55, 400}}), Vowels({{0, vowels::I}, {0.08, vowels::E}, {0.35, vowels::E}, {0.55, vowels::I}}),
               [](double t) { return Gate(t, 0.03, 0.55, 0.18); }, 0.12, 280),
        0.08, 0.9f);
    return Space(s, 0.12, 0.6, 0.3);
}

Samples HappyThumbsUp() {
    Samples s = Say(0.6, Path({{0, 300}, {0.2, 430}, {0.6, 330}}), Vowels({{0, vowels::U}, {0.15, vowels::A}, {0.35, vowels::A}, {0.5, vowels::U}}),
                    [](double t) { return Gate(t, 0.04, 0.6, 0.15); }, 0.12, 290);
    return Space(s, 0.12, 0.6, 0.3);
}

Samples Ouch() {
    Rng rng(30);
    Samples s = Say(0.42, Path({{0, 520}, {0.08, 640}, {0.38, 400}}), Vowels({{0, vowels::A}, {0.1, vowels::A}, {0.38, vowels::U}}),
                    [](double t) { return Gate(t, 0.01, 0.42, 0.08); }, 0.2, 300);
    Samples ch = Noise(0.2, rng, [](double t) { return 0.15 * Perc(t, 0.005, 0.04); });
    Filter(ch, Biquad::HighPass(3500));
    // The hiss starts at 0.4 s, while the voice is in its last 20 ms, so the two join without a
    // gap.
    Add(s, ch, 0.4);
    return Space(s, 0.12, 0.6, 0.3);
}

Samples Aah() {
    Samples s = Say(0.55, Path({{0, 600}, {0.1, 700}, {0.55, 450}}), Vowels({{0, vowels::A}, {0.3, vowels::A}, {0.45, vowels::I}}),
                    [](double t) { return Gate(t, 0.008, 0.55, 0.2); }, 0.18, 310, 0.04);
    return Space(s, 0.12, 0.6, 0.3);
}

// One row of the render table: main calls make, scales the result to peak and writes it under
// name.
struct Effect {
    // Becomes the file name and also selects the treatment. A name ending in "_AudBb" marks a
    // loop, so a loop without that ending would have its ends trimmed and faded.
    const char* name;
    Samples (*make)();
    // Sets how loud the finished file is relative to the others. Most loops have lower values than
    // the one-shots, such as 0.38 for the spray.
    float peak;
};

const Effect kEffects[] = {
    {"按钮_AudNor", Button, 0.7f},
    {"弹出_AudNor", PopIn, 0.75f},
    {"步骤完成_AudNor", StepDone, 0.8f},
    {"关卡完成_AudNor", LevelDone, 0.85f},
    {"收集钞票_AudFre", CollectCoins, 0.8f},
    {"照相_咔嚓_AudNor", CameraClick, 0.8f},
    {"连续照相_AudNor", CameraBurst, 0.8f},
    {"观众音效_AudNor", Audience, 0.8f},
    {"剪2_AudBb", ScissorsLoop, 0.8f},
    {"喷_AudBb", SprayLoop, 0.38f},
    {"喷泡沫_AudBb", FoamLoop, 0.45f},
    {"刷2_AudBb", RollerLoop, 0.5f},
    {"熨衣服_AudBb", IronLoop, 0.45f},
    {"擦衣服去指甲盖_AudBb", RubLoop, 0.5f},
    {"熨斗展示_AudNor", IronShow, 0.7f},
    {"项链_AudNor", NecklaceGem, 0.7f},
    {"拼图_AudNor", PuzzlePiece, 0.75f},
    {"选择pose跑分_AudNor", ScoreRun, 0.75f},
    {"家装升级物品出现_AudNor", FurnitureAppears, 0.8f},
    {"物品弹出飞向仓库_AudNor", ItemFlies, 0.75f},
    {"仓库物品解锁_AudNor", StoreUnlock, 0.8f},
    {"物品解锁界面弹出_AudNor", UnlockPanel, 0.8f},
    {"存钱罐界面弹出_AudNor", PiggyBank, 0.8f},
    {"结算物品进度增长时_AudNor", ProgressGrows, 0.8f},
    {"转盘指针_AudNor", WheelTick, 0.6f},
    {"女_生气_ 跳过VIP时_AudNor", Angry, 0.8f},
    {"女_高兴 _转圈_AudNor", HappySpin, 0.8f},
    {"女_高兴_鼓掌_AudNor", HappyClap, 0.8f},
    {"女_高兴_点赞_AudNor", HappyThumbsUp, 0.8f},
    {"粘毛_女叫声1_AudNor", Ouch, 0.8f},
    {"粘毛_女叫声2_AudNor", Aah, 0.8f},
};
} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds";
    for (int i = 1; i < argc; ++i) {
        // A trailing --out without a directory fails this test and ends in the usage message. If
        // the option is given twice, the last directory wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: make_sounds [--out DIR]\n");
            return 2;
        }
    }
    try {
        // An existing directory is fine. A failure throws and is handled below with exit code 1.
        std::filesystem::create_directories(out);
        std::size_t total = 0;
        auto report = [&total](const char* name, std::size_t frames, std::size_t bytes) {
            total += bytes;
            std::printf("%-28s %6.2f s %8zu bytes\n", name, static_cast<double>(frames) / kRate, bytes);
        };
        for (const Effect& e : kEffects) {
            Samples s = e.make();
            // Comes before the trimming, so the threshold below is measured at the final level. At
            // a peak of 0.8, 0.0015 lies about 54 dB down.
            Normalize(s, e.peak);
            // One-shots lose their inaudible reverb tail and end on silence; loops must keep their
            // exact length and ends.
            if (!std::string_view(e.name).ends_with("_AudBb")) {
                TrimTail(s, 0.0015f);
                // Has to follow the trim, which sets the new end that this fade brings to silence.
                FadeOut(s, 0.02);
            }
            // WriteWav takes a list of channels, so one entry makes a mono file. Its return value
            // is the byte count added to the total.
            report(e.name, s.size(), WriteWav(out / (std::string(e.name) + ".wav"), {s}));
        }
        // The music comes as separate left and right channels. It is written as it was made,
        // without the scaling, trimming or fading that effects go through here.
        const std::pair<const char*, StereoLoop (*)()> musics[] = {{"背景_AudBb", BackgroundMusic}, {"走秀背景_AudBb", CatwalkMusic}};
        for (const auto& [name, make] : musics) {
            StereoLoop m = make();
            report(name, m.left.size(), WriteWav(out / (std::string(name) + ".wav"), {m.left, m.right}));
        }
        std::printf("total %zu bytes\n", total);
    } catch (const std::exception& e) {
        // Files written before the error stay on disk, so the directory may hold a mix of new and
        // older sounds.
        std::fprintf(stderr, "make_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
