/*
 * Builds the complete WAV file in memory, a 44-byte header followed by two bytes per sample, then
 * writes it in one go. The header holds sizes, so these are computed from the sample count first.
 */
#include "tools/soundsynth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace eng::soundsynth {
namespace {

// Lowest byte first, as WAV requires: 44100 in four bytes becomes 44 AC 00 00.
void Put(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(value >> (8 * i))));
}

void Tag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = uint32_t(samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    Tag(bytes, "RIFF");
    // Leaves out the first 8 bytes, the tag and this size.
    Put(bytes, 36 + dataBytes, 4);
    Tag(bytes, "WAVE");
    Tag(bytes, "fmt ");
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, 1, 2);  // mono
    Put(bytes, uint32_t(sampleRate), 4);
    Put(bytes, uint32_t(sampleRate * 2), 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    Tag(bytes, "data");
    Put(bytes, dataBytes, 4);
    for (float s : samples) {
        const long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        Put(bytes, uint32_t(uint16_t(int16_t(v))), 2);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open or write also shows here, since the stream keeps its error state.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace eng::soundsynth
