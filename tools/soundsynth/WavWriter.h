#pragma once
#include <filesystem>
#include <vector>

namespace eng::soundsynth {

// Writes 16-bit PCM mono. Samples outside -1..1 are clipped. Throws std::runtime_error on failure.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace eng::soundsynth
