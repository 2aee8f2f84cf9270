#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A clip of `seconds` of a quiet square wave at 44.1 kHz mono.
inline std::shared_ptr<eng::AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<int16_t> samples(size_t(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 3000 : -3000;
    return eng::AudioClip::FromSamples(name, samples, 44100);
}

}  // namespace audiotest
