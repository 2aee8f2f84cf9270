#pragma once
#include <algorithm>

namespace carrom {

// The game's linear map between a volume of 0..1 and the mixer's decibels: 0 is silence (-80 dB), 1 is
// the group's full level (0 dB).
class VolumeInfo {
public:
    static constexpr float MinDecibels = -80.0f;
    static constexpr float NormalDecibels = 0.0f;

    static constexpr float ConvertVolumeTodB(float volume) {
        if (volume < 0) return MinDecibels;
        return std::min(volume, 1.0f) * 80.0f - 80.0f;
    }
    // Not clamped: a parameter above 0 dB reads as more than 1.
    static constexpr float ConvertDecibelsToVolume(float dBValue) { return (dBValue + 80.0f) / 80.0f; }
};

}  // namespace carrom
