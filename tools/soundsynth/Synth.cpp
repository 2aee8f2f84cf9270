/*
 * Renders by adding every sounding pitch into one shared buffer of doubles, as long as the recipe.
 * Render walks voices, events and chord pitches and calls RenderEvent for each; that makes a wave
 * or noise sample, filters it, applies gain and envelope and adds it to the mix. Phase, filter
 * memory and noise state live only for one such call, so overlapping notes don't disturb each
 * other. Once the mix is complete, Render scales it to the wanted peak and fades the end of a
 * one-shot.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng::soundsynth {
namespace {

constexpr double SixtyDecibels = 6.907755278982137;  // ln(1000): a fall by 60 dB

// Level at t seconds after the start, as if the note were never let go. An attack of 0 skips the
// first division. With decay 0.2 and sustain 0.5, 0.1 s into the decay gives 0.5 + 0.5 * 0.032,
// about 0.516.
double Level(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.hold || e.decay <= 0) return 1;
    t -= e.hold;
    return e.sustain + (1 - e.sustain) * std::exp(-SixtyDecibels * t / e.decay);
}

double LevelAt(const Envelope& e, double t, double gate) {
    if (t < gate) return Level(e, t);
    if (e.release <= 0) return 0;
    // Fades from the level reached at the gate, so a note let go during its attack doesn't jump up
    // first.
    return Level(e, gate) * std::exp(-SixtyDecibels * (t - gate) / e.release);
}

// Smooths the jumps of square and saw waves, which would otherwise alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Biquad {
public:
    Biquad(const Filter& f, int sampleRate) {
        // Stays below half the sample rate, where alpha would reach zero and then turn negative,
        // making the filter unstable.
        const double frequency = std::min(f.frequency, 0.45 * sampleRate);
        const double w0 = 2 * std::numbers::pi * frequency / sampleRate;
        const double cosw = std::cos(w0);
        const double alpha = std::sin(w0) / (2 * f.q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (f.type) {
            case FilterType::Lowpass:
                b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2;
                break;
            case FilterType::Highpass:
                b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2;
                break;
            case FilterType::Bandpass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
        _a1 = -2 * cosw / a0, _a2 = (1 - alpha) / a0;
    }

    double Process(double x) {
        const double y = _b0 * x + _z1;
        // The order matters: this needs the old _z2, which the next line replaces.
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }

private:
    double _b0, _b1, _b2, _a1, _a2;
    double _z1 = 0, _z2 = 0;
};

class Noise {
public:
    // Zero would stay zero through every shift and xor, so it is replaced.
    explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state / 2147483647.5 - 1;
    }

private:
    uint32_t _state;
};

double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        // Has no jumps, only corners, so it gets no PolyBlep. It starts at its peak: 1 at phase 0,
        // -1 at 0.5.
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Square: {
            double v = phase < duty ? 1 : -1;
            v += PolyBlep(phase, dt);
            // The phase is shifted so that the fall at duty lands on 0, where PolyBlep expects a
            // jump. Adding 1 keeps the argument of fmod from going negative. It is subtracted
            // because this jump goes down.
            v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
            return v;
        }
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Noise:
            break;
    }
    return 0;
}

void RenderEvent(const Voice& voice, const Event& event, double frequency, uint32_t seed, const Recipe& recipe,
                 int sampleRate, std::vector<double>& out) {
    const auto total = int64_t(out.size());
    // An infinite gate runs to the end of the recipe; otherwise the release follows the gate.
    const double length = std::isinf(event.gate) ? recipe.length - event.start : event.gate + voice.envelope.release;
    // Never longer than the sound itself: a loop wraps a tail once, a one-shot drops it.
    const auto samples = std::min(int64_t(std::ceil(length * sampleRate)), total);
    const auto first = int64_t(std::llround(event.start * sampleRate));
    if (samples <= 0 || (!recipe.loop && first >= total)) return;

    std::vector<Biquad> filters;
    for (const Filter& f : voice.filters) filters.emplace_back(f, sampleRate);
    Noise noise(seed);
    const double gain = voice.gain * event.gain;
    double phase = 0;
    for (int64_t i = 0; i < samples; ++i) {
        int64_t at = first + i;
        if (at >= total) {
            if (!recipe.loop) break;
            // In a loop of 44100 samples, position 44200 is added at 100.
            at %= total;
        }
        const double t = double(i) / sampleRate;
        double x = 0;
        if (voice.wave == Wave::Noise) {
            x = noise.Next();
        } else {
            double f = frequency;
            // Moves by equal pitch steps over time: from 440 to 880 Hz, the halfway point is about
            // 622 Hz. The min holds the target once it is reached.
            if (voice.glideTo > 0) f *= std::pow(voice.glideTo / frequency, std::min(t / voice.glideTime, 1.0));
            if (voice.vibratoSemitones > 0)
                f *=
                    std::pow(2.0, voice.vibratoSemitones * std::sin(2 * std::numbers::pi * voice.vibratoRate * t) / 12);
            const double dt = f / sampleRate;
            x = Oscillator(voice.wave, phase, dt, voice.duty);
            // Adding up steps, instead of computing phase from time, keeps the wave continuous
            // while glide or vibrato changes the frequency.
            phase += dt;
            phase -= std::floor(phase);
        }
        for (Biquad& filter : filters) x = filter.Process(x);
        out[size_t(at)] += x * gain * LevelAt(voice.envelope, t, event.gate);
    }
}

}  // namespace

std::vector<float> Render(const Recipe& recipe, int sampleRate) {
    const auto total = size_t(std::llround(recipe.length * sampleRate));
    std::vector<double> mix(total, 0.0);
    for (size_t v = 0; v < recipe.voices.size(); ++v) {
        const Voice& voice = recipe.voices[v];
        for (size_t e = 0; e < voice.events.size(); ++e) {
            const Event& event = voice.events[e];
            for (size_t k = 0; k < event.frequencies.size(); ++k) {
                // Gives each event and chord pitch its own noise sequence, yet the same one on
                // every run. Unsigned overflow simply wraps.
                const uint32_t seed = voice.seed * 2654435761u + uint32_t(e * 40503u + k * 977u);
                RenderEvent(voice, event, event.frequencies[k], seed, recipe, sampleRate, mix);
            }
        }
    }

    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    if (!(peak > 1e-9)) throw std::runtime_error("the recipe renders silence");
    // Quiet mixes are raised as well, so voice gains set only the balance between voices.
    const double scale = recipe.peak / peak;
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) out[i] = float(mix[i] * scale);
    if (!recipe.loop) {
        // A short fade at the very end, so a cut-off tail does not click.
        const size_t fade = std::min(total, size_t(sampleRate / 200));
        // Runs backwards from the last sample, which becomes 0. At 44100 Hz the fade covers 220
        // samples.
        for (size_t i = 0; i < fade; ++i) out[total - 1 - i] *= float(i) / float(fade);
    }
    return out;
}

}  // namespace eng::soundsynth
