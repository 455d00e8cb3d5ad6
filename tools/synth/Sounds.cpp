#include "tools/synth/Sounds.h"

namespace tools::synth {

namespace {

// Sine with a time-varying frequency: integrates the phase sample by sample.
class Oscillator {
public:
    double Next(double frequency) {
        double p = _phase;
        _phase += TwoPi * frequency / SampleRate;
        if (_phase > TwoPi)
            _phase -= TwoPi;
        return p;
    }

private:
    double _phase = 0;
};

} // namespace

// Harmonics of a 50 Hz fundamental (100 cycles in 2 s, so the loop closes exactly), weighted toward the
// 150..600 Hz band that small speakers reproduce, with firing-synchronised filtered noise. Pitch 1.5 moves
// the fundamental to 75 Hz and keeps the same timbre. The noise is low-passed circularly (two passes over
// the buffer) so that its end flows into its start.
Buffer MakeEngine() {
    const double seconds = 2.0, f0 = 50.0;
    Buffer out = Silence(seconds);
    const size_t n = out.size();
    Noise noise(7);
    double phases[17];
    for (double& p : phases)
        p = (noise.Next() + 1.0) * 3.14159;

    Buffer hiss(n);
    for (float& v : hiss)
        v = noise.Next();
    LowPass lp;
    Buffer filtered(n);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i)
            filtered[i] = lp.Process(hiss[i], 700.0);

    for (size_t i = 0; i < n; ++i) {
        double t = TimeOf(i), s = 0;
        for (int h = 1; h <= 16; ++h) {
            double freq = f0 * h;
            double weight =
                1.0 / std::pow(h, 0.9) * (1.0 + 1.2 * std::exp(-std::pow((freq - 350.0) / 180.0, 2)));
            if (h % 2 == 0)
                weight *= 1.35; // firing frequency of a four-cylinder engine: twice the crank rate
            s += weight * std::sin(TwoPi * freq * t + phases[h]);
        }
        double firing = std::pow(0.5 + 0.5 * std::cos(TwoPi * 2 * f0 * t), 3.0);
        double lope = 1.0 + 0.06 * std::sin(TwoPi * 2.5 * t); // 5 cycles per loop
        double v = (0.18 * s + 0.9 * filtered[i] * firing) * lope;
        out[i] = SoftClip(float(v), 1.4f);
    }
    Normalize(out, 0.6f);
    return out;
}

Buffer MakeClick() {
    Buffer out = Silence(0.05);
    Noise noise(11);
    LowPass lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double tone = 0.6 * std::sin(TwoPi * 1500 * t) * std::exp(-t / 0.004) +
                      0.4 * std::sin(TwoPi * 700 * t) * std::exp(-t / 0.010);
        double tick = 0.3 * lp.Process(noise.Next(), 4000) * std::exp(-t / 0.002);
        out[i] = float((tone + tick) * Envelope(t, 0.0005, 1e9));
    }
    FadeEdges(out, 0.0005, 0.005);
    Normalize(out, 0.5f);
    return out;
}

Buffer MakeSkinSelect() {
    Buffer out = Silence(0.16);
    Oscillator osc;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double p = osc.Next(1000 + 600 * (1 - std::exp(-t / 0.015)));
        double wave = std::sin(p) + 0.3 * std::sin(2 * p) + 0.12 * std::sin(3 * p);
        out[i] = float(wave * Envelope(t, 0.003, 0.045));
    }
    FadeEdges(out, 0.001, 0.02);
    Normalize(out, 0.6f);
    return out;
}

// Two bell-like notes a fourth apart (B5 then E6), the second ringing longer.
Buffer MakeSkinBuy() {
    Buffer out = Silence(0.75);
    auto bell = [](double t, double f, double tau) {
        if (t < 0)
            return 0.0;
        double p = TwoPi * f * t;
        double s = std::sin(p) + 0.4 * std::sin(2 * p) * std::exp(-t / 0.05) + 0.2 * std::sin(3.01 * p) +
                   0.08 * std::sin(4.2 * p) * std::exp(-t / 0.03);
        return s * Envelope(t, 0.002, tau);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double first = bell(t, 987.77, 0.05) * (t < 0.09 ? 1.0 : std::exp(-(t - 0.09) / 0.02));
        double second = bell(t - 0.08, 1318.51, 0.22);
        double sparkle = 0.15 * bell(t - 0.1, 2637.0, 0.08);
        out[i] = float(0.8 * first + second + sparkle);
    }
    FadeEdges(out, 0.001, 0.05);
    Normalize(out, 0.7f);
    return out;
}

// A rising "boing" with a wobble that settles, over a band-passed noise whoosh rising with it.
Buffer MakePlayerJump() {
    const double seconds = 0.45;
    Buffer out = Silence(seconds);
    Oscillator osc;
    Noise noise(23);
    BandPass bp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double rise = std::pow(t / seconds, 0.7);
        double f = (200 + 500 * rise) * (1 + 0.12 * std::sin(TwoPi * 14 * t) * std::exp(-t / 0.15));
        double p = osc.Next(f);
        double boing = (std::sin(p) + 0.2 * std::sin(2 * p)) * Envelope(t, 0.01, 0.16);
        double whoosh = bp.Process(noise.Next(), 400 + 2100 * rise, 1.5) * Envelope(t, 0.05, 0.12);
        out[i] = float(boing + 0.9 * whoosh);
    }
    FadeEdges(out, 0.002, 0.03);
    Normalize(out, 0.65f);
    return out;
}

// A falling low thump, a burst of noise for the crunch and a few crackles, driven into soft clipping.
Buffer MakeCarCollision() {
    Buffer out = Silence(0.6);
    Oscillator osc;
    Noise noise(31), crackleNoise(37);
    LowPass lp;
    BandPass bp;
    double crackle = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double thud = std::sin(osc.Next(45 + 70 * std::exp(-t / 0.04))) * Envelope(t, 0.002, 0.14);
        float n = noise.Next();
        double crunch = 0.8 * lp.Process(n, 1800) * Envelope(t, 0.001, 0.05) +
                        0.5 * bp.Process(n, 3000, 2.0) * Envelope(t, 0.001, 0.025);
        if (t < 0.25 && (crackleNoise.Next() + 1) * 0.5 < 0.004 * (1 - t / 0.25))
            crackle = 0.4 + 0.3 * crackleNoise.Next();
        crackle *= 0.993; // each crackle rings for a few milliseconds
        double v = 1.1 * thud + crunch + crackle * crackleNoise.Next();
        out[i] = SoftClip(float(v), 2.5f);
    }
    FadeEdges(out, 0.0005, 0.05);
    Normalize(out, 0.8f);
    return out;
}

// Noise through a band-pass that falls from 3 kHz to 500 Hz, a low rumble, then bubbles rising in pitch.
Buffer MakeWaterFall() {
    Buffer out = Silence(1.3);
    Noise noise(41), bubbles(43);
    BandPass bp;
    LowPass lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        float n = noise.Next();
        double centre = 500 + 2500 * std::exp(-t / 0.25);
        double splash = bp.Process(n, centre, 0.9) * Envelope(t, 0.008, 0.28);
        double rumble = 0.6 * lp.Process(n, 300) * Envelope(t, 0.005, 0.15);
        out[i] = float(1.6 * splash + rumble);
    }
    for (int b = 0; b < 14; ++b) {
        double start = 0.1 + 0.9 * (bubbles.Next() + 1) * 0.5;
        double duration = 0.04 + 0.04 * (bubbles.Next() + 1) * 0.5;
        double f0 = 300 + 600 * (bubbles.Next() + 1) * 0.5;
        double amplitude = (0.15 + 0.15 * (bubbles.Next() + 1) * 0.5) * std::exp(-start / 0.6);
        Oscillator osc;
        size_t first = size_t(start * SampleRate), count = size_t(duration * SampleRate);
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            double u = double(k) / double(count);
            double p = osc.Next(f0 * (1 + 1.5 * u));
            out[first + k] += float(amplitude * std::sin(p) * std::sin(3.14159265 * u));
        }
    }
    FadeEdges(out, 0.002, 0.1);
    Normalize(out, 0.75f);
    return out;
}

// A quick bright two-step "ding" (E6 then B6) with a glassy overtone: a coin taken.
Buffer MakeCoinPickUp() {
    Buffer out = Silence(0.4);
    auto tone = [](double t, double f, double tau) {
        if (t < 0)
            return 0.0;
        double p = TwoPi * f * t;
        return (std::sin(p) + 0.3 * std::sin(2 * p) + 0.12 * std::sin(5.03 * p) * std::exp(-t / 0.02)) *
               Envelope(t, 0.001, tau);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double first = tone(t, 1318.51, 0.03) * (t < 0.06 ? 1.0 : std::exp(-(t - 0.06) / 0.01));
        out[i] = float(0.7 * first + tone(t - 0.055, 1975.53, 0.11));
    }
    FadeEdges(out, 0.0005, 0.04);
    Normalize(out, 0.6f);
    return out;
}

// A low springy "thwump": a quickly rising tone with a damped wobble, over a short thump.
Buffer MakeTrampoline() {
    const double seconds = 0.5;
    Buffer out = Silence(seconds);
    Oscillator osc, low;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double f = (110 + 260 * (1 - std::exp(-t / 0.08))) *
                   (1 + 0.18 * std::sin(TwoPi * 22 * t) * std::exp(-t / 0.12));
        double spring = std::sin(osc.Next(f)) * Envelope(t, 0.004, 0.18);
        double thump = std::sin(low.Next(60 + 50 * std::exp(-t / 0.03))) * Envelope(t, 0.001, 0.06);
        out[i] = SoftClip(float(spring + 0.9 * thump), 1.6f);
    }
    FadeEdges(out, 0.001, 0.05);
    Normalize(out, 0.7f);
    return out;
}

// A sharp crack of noise, a deep boom falling in pitch, and a low rumble of filtered noise dying away,
// driven into soft clipping like the collision.
Buffer MakeMissileHit() {
    Buffer out = Silence(1.4);
    Oscillator osc;
    Noise noise(53), crackleNoise(59);
    LowPass lp, rumbleLp;
    BandPass bp;
    double crackle = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        float n = noise.Next();
        double crack = bp.Process(n, 2500, 1.2) * Envelope(t, 0.0005, 0.03);
        double boom = std::sin(osc.Next(38 + 90 * std::exp(-t / 0.06))) * Envelope(t, 0.002, 0.3);
        double body = lp.Process(n, 900) * Envelope(t, 0.002, 0.12);
        double rumble = rumbleLp.Process(n, 180) * Envelope(t, 0.03, 0.45);
        if (t < 0.5 && (crackleNoise.Next() + 1) * 0.5 < 0.003 * (1 - t / 0.5))
            crackle = 0.3 + 0.3 * crackleNoise.Next();
        crackle *= 0.992;
        double v = 1.2 * crack + 1.4 * boom + 0.9 * body + 2.2 * rumble + crackle * crackleNoise.Next();
        out[i] = SoftClip(float(v), 2.0f);
    }
    FadeEdges(out, 0.0005, 0.2);
    Normalize(out, 0.85f);
    return out;
}

std::vector<Sound> AllSounds() {
    return {{"Engine", MakeEngine()},         {"Click", MakeClick()},
            {"SkinSelect", MakeSkinSelect()}, {"SkinBuy", MakeSkinBuy()},
            {"PlayerJump", MakePlayerJump()}, {"CarCollision", MakeCarCollision()},
            {"WaterFall", MakeWaterFall()},   {"CoinPickUp", MakeCoinPickUp()},
            {"Trampoline", MakeTrampoline()}, {"MissileHit", MakeMissileHit()}};
}

} // namespace tools::synth
