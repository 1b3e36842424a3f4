#pragma once
// Building blocks of the sound synthesizer: seeded noise, oscillators, envelopes, filters, a small
// reverb, a formant voice and the WAV writer. Plain float math on sample vectors at one rate, with
// nothing taken from the clock or the machine, so every run rebuilds the same files bit for bit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atelier::sounds {
constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

using Samples = std::vector<float>;
using Curve = std::function<double(double)>; // a value over seconds

inline std::size_t FramesOf(double seconds) { return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate)); }
inline double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double Lin(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }
// Exponential glide from a to b (pitches glide evenly in musical steps).
inline double Glide(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }

// splitmix64: tiny, seeded, the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    std::uint64_t m_state;
};

// ---- envelopes ---------------------------------------------------------------------------------

// Linear attack, exponential decay.
inline double Perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Attack, hold at level 1, linear release ending at `length`.
inline double Gate(double t, double attack, double length, double release) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return std::min(a, r);
}

// ---- filters -----------------------------------------------------------------------------------

// The usual biquads; the band pass peaks at gain 1.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071) { return Make(hz, q, 0); }
    static Biquad HighPass(double hz, double q = 0.7071) { return Make(hz, q, 1); }
    static Biquad BandPass(double hz, double q) { return Make(hz, q, 2); }

    float Run(float x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    // New coefficients, same state (for swept filters).
    void Retune(const Biquad& o) {
        b0 = o.b0, b1 = o.b1, b2 = o.b2, a1 = o.a1, a2 = o.a2;
    }

private:
    static Biquad Make(double hz, double q, int kind) {
        hz = std::clamp(hz, 10.0, 0.45 * kRate);
        const double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        Biquad f;
        double a0 = 1 + alpha;
        if (kind == 0) f.b0 = (1 - c) / 2, f.b1 = 1 - c, f.b2 = (1 - c) / 2;
        else if (kind == 1) f.b0 = (1 + c) / 2, f.b1 = -(1 + c), f.b2 = (1 + c) / 2;
        else f.b0 = alpha, f.b1 = 0, f.b2 = -alpha;
        f.a1 = -2 * c, f.a2 = 1 - alpha;
        f.b0 /= a0, f.b1 /= a0, f.b2 /= a0, f.a1 /= a0, f.a2 /= a0;
        return f;
    }
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

inline void Filter(Samples& s, Biquad f) {
    for (float& x : s) x = f.Run(x);
}
// A filter whose corner follows a curve over seconds (retuned every 32 samples).
inline void SweepFilter(Samples& s, const std::function<Biquad(double)>& at) {
    Biquad f = at(0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 32 == 0) f.Retune(at(static_cast<double>(i) / kRate));
        s[i] = f.Run(s[i]);
    }
}

// ---- sources -----------------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Saw, Square };

inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// An oscillator with a pitch and a loudness over time; saw and square are band limited.
inline Samples Tone(double seconds, Wave wave, const Curve& hz, const Curve& amp, double phase = 0) {
    Samples out(FramesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double dt = std::min(0.5, hz(t) / kRate);
        double v = 0;
        switch (wave) {
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Triangle: v = 1.0 - 4.0 * std::abs(phase - 0.5); break;
        case Wave::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case Wave::Square: {
            v = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        }
        }
        out[i] = static_cast<float>(v * amp(t));
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}

inline Samples Noise(double seconds, Rng& rng, const Curve& amp) {
    Samples out(FramesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(rng.Noise() * amp(static_cast<double>(i) / kRate));
    return out;
}

// A struck metal or glass tone: a few partials, the higher ones dying sooner.
inline Samples Chime(double hz, double seconds, double decay, double brightness = 1.0) {
    static constexpr std::array<double, 5> ratio = {1.0, 2.0, 3.0, 4.16, 5.43};
    static constexpr std::array<double, 5> level = {1.0, 0.42, 0.2, 0.12, 0.06};
    Samples out(FramesOf(seconds), 0.0f);
    for (std::size_t p = 0; p < ratio.size(); ++p) {
        const double f = hz * ratio[p];
        if (f > 0.45 * kRate) break;
        const double d = decay / (1.0 + p * 0.8);
        const double g = level[p] * std::pow(brightness, static_cast<double>(p));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(g * std::sin(2 * kPi * f * t + p) * Perc(t, 0.002, d));
        }
    }
    return out;
}

// Two-operator FM: ratio 1 gives an electric piano, a high ratio with a quick index a mallet.
inline Samples Fm(double hz, double seconds, double ratio, double index, double indexDecay, double attack, double decay) {
    Samples out(FramesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double mod = index * std::exp(-t / indexDecay) * std::sin(2 * kPi * hz * ratio * t);
        out[i] = static_cast<float>(std::sin(2 * kPi * hz * t + mod) * Perc(t, attack, decay));
    }
    return out;
}

// A plucked string (Karplus-Strong).
inline Samples Pluck(double hz, double seconds, Rng& rng, double damping = 0.996, double brightness = 0.5) {
    const std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / hz)));
    std::vector<float> ring(n);
    for (float& x : ring) x = rng.Noise();
    Samples out(FramesOf(seconds));
    std::size_t at = 0;
    for (float& y : out) {
        const std::size_t next = (at + 1) % n;
        y = ring[at];
        const float blend = static_cast<float>(brightness);
        ring[at] = static_cast<float>(damping) * ((1.0f - blend) * 0.5f * (ring[at] + ring[next]) + blend * ring[at]);
        at = next;
    }
    return out;
}

// ---- voice -------------------------------------------------------------------------------------

struct Vowel {
    double f1, f2, f3;
};
namespace vowels {
constexpr Vowel A{850, 1220, 2810};
constexpr Vowel E{600, 2300, 2900};
constexpr Vowel I{350, 2750, 3300};
constexpr Vowel O{550, 950, 2800};
constexpr Vowel U{400, 900, 2700};
constexpr Vowel M{280, 1100, 2500}; // a hum through the nose
} // namespace vowels
inline Vowel Mix(const Vowel& a, const Vowel& b, double t) {
    return {Lin(a.f1, b.f1, t), Lin(a.f2, b.f2, t), Lin(a.f3, b.f3, t)};
}

// A voice: a buzzing source at the pitch curve (with a little vibrato and breath) through three
// formant resonators that follow the vowel curve.
inline Samples Voice(double seconds, const Curve& f0, const std::function<Vowel(double)>& vowel, const Curve& amp,
                     double breath, Rng& rng, double vibrato = 0.02) {
    Samples out(FramesOf(seconds));
    Biquad tilt = Biquad::LowPass(2800, 0.6);
    std::array<Biquad, 3> formant{Biquad::BandPass(800, 8), Biquad::BandPass(1200, 10), Biquad::BandPass(2800, 14)};
    static constexpr std::array<double, 3> bandwidth = {90, 120, 180};
    static constexpr std::array<double, 3> weight = {1.0, 0.55, 0.28};
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) {
            const Vowel v = vowel(t);
            const std::array<double, 3> f = {v.f1, v.f2, v.f3};
            for (int k = 0; k < 3; ++k) formant[k].Retune(Biquad::BandPass(f[k], f[k] / bandwidth[k]));
        }
        const double hz = f0(t) * (1.0 + vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.15));
        const double dt = hz / kRate;
        const double buzz = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        const float src = tilt.Run(static_cast<float>(buzz * (1.0 - breath) + rng.Noise() * breath));
        double y = 0;
        for (int k = 0; k < 3; ++k) y += weight[k] * formant[k].Run(src);
        out[i] = static_cast<float>(y * 3.0 * amp(t));
    }
    return out;
}

// ---- mixing ------------------------------------------------------------------------------------

// Adds `from` at a time into `to`, growing it as needed.
inline void Add(Samples& to, const Samples& from, double atSeconds, float gain = 1.0f) {
    const std::size_t at = FramesOf(atSeconds);
    if (to.size() < at + from.size()) to.resize(at + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) to[at + i] += from[i] * gain;
}
// Adds into a loop: what runs past the end comes in again at the start.
inline void AddWrapped(Samples& loop, const Samples& from, std::size_t at, float gain = 1.0f) {
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < from.size(); ++i) loop[(at + i) % n] += from[i] * gain;
}
inline Samples Scaled(Samples s, const Curve& amp) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= static_cast<float>(amp(static_cast<double>(i) / kRate));
    return s;
}
inline void Normalize(Samples& s, float peak) {
    float top = 0;
    for (float x : s) top = std::max(top, std::abs(x));
    if (top > 0)
        for (float& x : s) x *= peak / top;
}
inline void NormalizeStereo(Samples& l, Samples& r, float peak) {
    float top = 0;
    for (float x : l) top = std::max(top, std::abs(x));
    for (float x : r) top = std::max(top, std::abs(x));
    if (top > 0) {
        for (float& x : l) x *= peak / top;
        for (float& x : r) x *= peak / top;
    }
}
// Cuts the end after the last sample louder than `floor`.
inline void TrimTail(Samples& s, float floor) {
    std::size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < floor) --end;
    s.resize(std::min(s.size(), end + FramesOf(0.02)));
}
inline void FadeOut(Samples& s, double seconds) {
    const std::size_t n = std::min(s.size(), FramesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}
inline void FadeIn(Samples& s, double seconds) {
    const std::size_t n = std::min(s.size(), FramesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}
// A steady texture made into a seamless loop of `length` frames: its first `fade` frames are
// crossfaded (at equal power) with what followed the loop's end. `x` needs length + fade frames.
inline Samples LoopCrossfade(const Samples& x, std::size_t length, std::size_t fade) {
    if (x.size() < length + fade) throw std::logic_error("sounds: texture too short for its loop");
    Samples out(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = static_cast<float>(x[i] * std::sin(w * kPi / 2) + x[length + i] * std::cos(w * kPi / 2));
    }
    return out;
}

// A small room (parallel combs into series all-passes). With `wrap` the input is a loop and the
// tail of its end sounds again at its start.
inline Samples Reverb(const Samples& dry, double wet, double room, bool wrap, double tailSeconds = 1.2, int spread = 0) {
    static constexpr std::array<int, 8> combs = {558, 594, 638, 678, 711, 745, 778, 808};
    static constexpr std::array<int, 4> passes = {278, 220, 170, 112};
    const std::size_t n = dry.size();
    // A loop is run round until the room has settled (3 s), and only its last round is kept.
    const std::size_t rounds = wrap ? 1 + (FramesOf(3.0) + n - 1) / n : 1;
    const std::size_t total = wrap ? rounds * n : n + FramesOf(tailSeconds);
    const std::size_t keepFrom = wrap ? (rounds - 1) * n : 0;
    std::vector<std::vector<float>> combBuf, passBuf;
    for (int c : combs) combBuf.emplace_back(static_cast<std::size_t>(c + spread), 0.0f);
    for (int p : passes) passBuf.emplace_back(static_cast<std::size_t>(p + spread / 2), 0.0f);
    std::vector<std::size_t> combAt(combs.size(), 0), passAt(passes.size(), 0);
    std::vector<float> combLow(combs.size(), 0.0f);
    const float damp = 0.35f, feedback = static_cast<float>(room);
    Samples out(wrap ? n : total, 0.0f);
    for (std::size_t i = 0; i < total; ++i) {
        const float in = (wrap ? dry[i % n] : (i < n ? dry[i] : 0.0f)) * 0.05f;
        float acc = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            float& cell = combBuf[c][combAt[c]];
            const float y = cell;
            combLow[c] = y * (1 - damp) + combLow[c] * damp;
            cell = in + combLow[c] * feedback;
            combAt[c] = (combAt[c] + 1) % combBuf[c].size();
            acc += y;
        }
        for (std::size_t p = 0; p < passes.size(); ++p) {
            float& cell = passBuf[p][passAt[p]];
            const float b = cell;
            cell = acc + b * 0.5f;
            acc = b - acc;
            passAt[p] = (passAt[p] + 1) % passBuf[p].size();
        }
        const float d = wrap ? dry[i % n] : (i < n ? dry[i] : 0.0f);
        const float y = d + acc * static_cast<float>(wet);
        if (i >= keepFrom) out[i - keepFrom] = y;
    }
    return out;
}

// ---- output ------------------------------------------------------------------------------------

// 16-bit PCM, one vector per channel (all of one length).
inline std::size_t WriteWav(const std::filesystem::path& file, const std::vector<Samples>& channels) {
    const std::size_t frames = channels.front().size();
    const auto nch = static_cast<std::uint16_t>(channels.size());
    std::string bytes;
    auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const auto dataSize = static_cast<std::uint32_t>(frames * nch * 2);
    bytes += "RIFF";
    u32(36 + dataSize);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(nch);
    u32(kRate);
    u32(kRate * nch * 2);
    u16(static_cast<std::uint16_t>(nch * 2));
    u16(16);
    bytes += "data";
    u32(dataSize);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Samples& ch : channels) {
            const double v = std::clamp(static_cast<double>(ch[i]), -1.0, 1.0);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0))));
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("make_sounds: cannot write " + file.string());
    return bytes.size();
}
} // namespace atelier::sounds
