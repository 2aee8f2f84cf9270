/*
 * Makes playable clips from WAV or Ogg bytes and works out how long they last without needing an
 * audio device. Files and raw samples both end in LoadFromMemory, which picks a parser by the
 * leading bytes and rejects what neither can measure. The encoded bytes stay in the clip, and
 * MakeChunk decodes them for the device that is open at the time. Chunk compares the device
 * generation with the one last decoded for, so a reopened device gets a fresh chunk.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Builds the value from its highest byte down, so the bytes 34 12 (hex) give 0x1234. The caller
// must make sure that `at + bytes` lies inside the data, since nothing is checked here.
uint64_t ReadLe(std::span<const uint8_t> d, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
    return v;
}

void WriteLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Bytes 4 to 7 hold the RIFF size and are not compared; the length test comes first so that memcmp
// stays inside the data.
bool IsWav(std::span<const uint8_t> d) {
    return d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "WAVE", 4) == 0;
}

bool IsOgg(std::span<const uint8_t> d) {
    return d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0;
}

bool WavLength(std::span<const uint8_t> d, float& seconds) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory stream itself, also when loading fails.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(d.data(), int(d.size())), 1, &wavFormat, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    // Bytes per sample frame: 16-bit stereo gives 4, so 176400 bytes at 44100 Hz are 44100 frames,
    // or one second. The zero checks below guard both divisions.
    const int frameBytes = int(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    if (frameBytes <= 0 || wavFormat.freq <= 0) return false;
    seconds = float(double(length / Uint32(frameBytes)) / wavFormat.freq);
    return true;
}

// The length of the first logical stream: its last granule position over the rate of its identification
// header. Walking the pages is enough; no audio is decoded.
bool OggLength(std::span<const uint8_t> d, float& seconds) {
    size_t pos = 0;
    bool first = true;
    uint64_t serial = 0;
    int64_t lastGranule = -1;
    int64_t preSkip = 0;
    double rate = 0;
    // 27 bytes is the fixed part of an Ogg page header. A truncated or foreign page ends the walk,
    // and the length then rests on the pages read so far.
    while (pos + 27 <= d.size()) {
        if (std::memcmp(d.data() + pos, "OggS", 4) != 0 || d[pos + 4] != 0) break;
        const auto granule = int64_t(ReadLe(d, pos + 6, 8));
        const uint64_t pageSerial = ReadLe(d, pos + 14, 4);
        const size_t segments = d[pos + 26];
        const size_t start = pos + 27 + segments;
        if (start > d.size()) break;
        size_t body = 0;
        // The segment table holds one size byte per segment, and their sum is the page body: 255,
        // 255 and 10 make 520 bytes.
        for (size_t i = 0; i < segments; ++i) body += d[pos + 27 + i];
        if (start + body > d.size()) break;
        // The first page carries the identification header, which fixes the codec, the rate and
        // the serial that later pages must match to count.
        if (first) {
            first = false;
            serial = pageSerial;
            auto p = d.subspan(start, body);
            if (p.size() >= 16 && p[0] == 1 && std::memcmp(p.data() + 1, "vorbis", 6) == 0) {
                rate = double(ReadLe(p, 12, 4));
            } else if (p.size() >= 19 && std::memcmp(p.data(), "OpusHead", 8) == 0) {
                preSkip = int64_t(ReadLe(p, 10, 2));
                rate = 48000;  // Opus granules always count 48 kHz samples
            } else {
                return false;
            }
        }
        if (pageSerial == serial && granule >= 0) lastGranule = granule;  // -1: no packet ends on the page
        pos = start + body;
    }
    if (rate <= 0 || lastGranule < 0) return false;
    // Opus counts its pre-skip samples in the granule position although they are not heard: 48312
    // less 312 at 48000 is one second. For Vorbis the pre-skip stays 0.
    seconds = float(double(std::max<int64_t>(0, lastGranule - preSkip)) / rate);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> bytes, float length)
    : _name(std::move(name)), _bytes(std::move(bytes)), _length(length) {}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = RegularFile::TryRead(file, FileCap::Media, why);
    if (!text) {
        EngineLog::Error("audio: cannot read " + why);
        return nullptr;
    }
    std::vector<uint8_t> bytes(text->begin(), text->end());
    return LoadFromMemory(file.stem().string(), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::vector<uint8_t> bytes) {
    float length = 0;
    bool parsed = false;
    // Checked before parsing because the size is cast to int wherever SDL is given the bytes.
    if (bytes.size() > size_t(INT32_MAX))
        parsed = false;  // SDL reads memory of int size
    else if (IsWav(bytes))
        parsed = WavLength(bytes, length);
    else if (IsOgg(bytes))
        parsed = OggLength(bytes, length);
    if (!parsed) {
        EngineLog::Error("audio: " + name + " is not a readable WAV or Ogg sound");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), std::move(bytes), length));
    // With a device open, a clip that cannot be decoded is refused at once; without one, decoding
    // waits for the first Chunk() call made while a device is open.
    if (AudioDevice::IsOpen()) {
        if (!clip->MakeChunk()) {
            EngineLog::Error("audio: cannot decode " + clip->_name + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        // What the device will really play, after conversion to its format.
        clip->_length =
            float(double(clip->_chunk->alen / Uint32(AudioDevice::FrameBytes())) / AudioDevice::Frequency());
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const int16_t> samples, int sampleRate,
                                                  int channels) {
    if (sampleRate <= 0 || channels <= 0 || channels > 8) {
        EngineLog::Error("audio: " + name + " has an invalid sample format");
        return nullptr;
    }
    // An incomplete last frame is dropped: 7 samples on 2 channels make 3 frames, or 12 data
    // bytes.
    const size_t frames = samples.size() / size_t(channels);
    const auto dataBytes = uint32_t(frames * size_t(channels) * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44 header bytes count as 36.
    WriteLe(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    WriteLe(wav, 16, 4);
    WriteLe(wav, 1, 2);  // PCM
    WriteLe(wav, uint32_t(channels), 2);
    WriteLe(wav, uint32_t(sampleRate), 4);
    WriteLe(wav, uint32_t(sampleRate * channels * 2), 4);
    WriteLe(wav, uint32_t(channels * 2), 2);
    WriteLe(wav, 16, 2);
    tag("data");
    WriteLe(wav, dataBytes, 4);
    // The cast keeps the two's complement bits, so -2 is written as FE FF (hex).
    for (size_t i = 0; i < frames * size_t(channels); ++i) WriteLe(wav, uint16_t(samples[i]), 2);
    return LoadFromMemory(std::move(name), std::move(wav));
}

// The clip's generation starts at 0 and the first device open makes the device's 1, so a clip
// never decoded does not match and is decoded here.
Mix_Chunk* AudioClip::Chunk() {
    if (!AudioDevice::IsOpen()) return nullptr;
    if (_chunkGeneration == AudioDevice::Generation()) return _chunk;  // made, or failed once and logged
    if (!MakeChunk()) EngineLog::Error("audio: cannot decode " + _name + " (" + Mix_GetError() + ")");
    return _chunk;
}

// The generation is recorded even when decoding fails, which keeps Chunk() from trying and logging
// again for the same device.
bool AudioClip::MakeChunk() {
    if (_chunk) Mix_FreeChunk(_chunk);
    _chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(_bytes.data(), int(_bytes.size())), 1);
    _chunkGeneration = AudioDevice::Generation();
    return _chunk != nullptr;
}

}  // namespace eng
