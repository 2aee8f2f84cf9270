#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eng::soundsynth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { Lowpass, Highpass, Bandpass };

// Level over time: rises over `attack`, stays for `hold`, falls by 60 dB over `decay` towards `sustain`
// (no decay keeps full level), and fades by 60 dB over `release` once the note is let go.
struct Envelope {
    double attack = 0.002;
    double hold = 0;
    double decay = 0;
    double sustain = 0;
    double release = 0.005;
};

struct Filter {
    FilterType type = FilterType::Lowpass;
    double frequency = 1000;
    double q = 0.7071;
};

// One sounding event of a voice: when, for how long the note is held, at what pitches and level.
struct Event {
    double start = 0;
    double gate = std::numeric_limits<double>::infinity();
    std::vector<double> frequencies;  // several for a chord; ignored by noise
    double gain = 1;
};

struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;   // square waves: the share of the period spent high
    double glideTo = 0;  // Hz, 0: no glide
    double glideTime = 0;
    double vibratoRate = 0;
    double vibratoSemitones = 0;
    Envelope envelope;
    std::vector<Filter> filters;
    double gain = 1;
    uint32_t seed = 1;
    std::vector<Event> events;
};

struct Recipe {
    double length = 0;  // seconds
    double peak = 0.9;  // loudest sample after normalising
    bool loop = false;  // the tail past the end wraps to the start, so the file repeats seamlessly
    std::vector<Voice> voices;
};

// Reads a recipe (JSON, comments allowed). Throws std::runtime_error naming what is wrong.
Recipe ParseRecipe(const std::string& text);

}  // namespace eng::soundsynth
