#pragma once
// Small building blocks of the sound synthesiser: oscillators, envelopes, filters, a seeded noise source.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace tools::synth {

inline constexpr int SampleRate = 44100;
inline constexpr double TwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

inline Buffer Silence(double seconds) {
    return Buffer(size_t(seconds * SampleRate), 0.0f);
}
inline double TimeOf(size_t i) {
    return double(i) / SampleRate;
}

// Attack then exponential decay with time constant tau (seconds).
inline double Envelope(double t, double attack, double tau) {
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

class Noise {
public:
    explicit Noise(uint32_t seed) : _rng(seed) {}
    float Next() { return _dist(_rng); }

private:
    std::mt19937 _rng;
    std::uniform_real_distribution<float> _dist{-1.0f, 1.0f};
};

// One-pole low-pass, cutoff in Hz.
class LowPass {
public:
    float Process(float x, double cutoff) {
        double a = 1.0 - std::exp(-TwoPi * cutoff / SampleRate);
        _y += a * (x - _y);
        return float(_y);
    }

private:
    double _y = 0;
};

// State-variable filter (Chamberlin); band-pass output, centre in Hz, q > 0.5.
class BandPass {
public:
    float Process(float x, double centre, double q) {
        double f = 2.0 * std::sin(3.14159265358979 * std::min(centre, SampleRate / 6.0) / SampleRate);
        _low += f * _band;
        double high = x - _low - _band / q;
        _band += f * high;
        return float(_band);
    }

private:
    double _low = 0, _band = 0;
};

// Scales the buffer so that its largest magnitude is `peak`.
inline void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b)
            v *= peak / m;
}

// Short fades at both ends so that no clip starts or stops with a click.
inline void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    size_t in = size_t(inSeconds * SampleRate), out = size_t(outSeconds * SampleRate);
    for (size_t i = 0; i < in && i < b.size(); ++i)
        b[i] *= float(i) / float(in);
    for (size_t i = 0; i < out && i < b.size(); ++i)
        b[b.size() - 1 - i] *= float(i) / float(out);
}

inline float SoftClip(float x, float drive) {
    return float(std::tanh(x * drive) / std::tanh(drive));
}

} // namespace tools::synth
