#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

// A sound that sources play: WAV or Ogg (Vorbis, Opus) data, decoded by SDL_mixer once an audio device is
// open. The length is known without a device too, so headless runs time playback exactly as a device
// would. Clips are shared: every source playing one holds it.
class AudioClip {
public:
    // Null (and an error in the engine log) when the file cannot be read or is neither WAV nor Ogg.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, std::vector<uint8_t> bytes);
    // A clip of 16-bit PCM samples, interleaved when there is more than one channel.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const int16_t> samples, int sampleRate,
                                                  int channels = 1);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without its extension, or the name given.
    const std::string& Name() const { return _name; }
    // Seconds of one play-through.
    float Length() const { return _length; }

    // The decoded chunk for the open device; null without a device or when the device cannot decode it.
    Mix_Chunk* Chunk();

private:
    AudioClip(std::string name, std::vector<uint8_t> bytes, float length);
    bool MakeChunk();

    std::string _name;
    std::vector<uint8_t> _bytes;  // kept so a chunk can be made for a device opened later
    float _length = 0;
    Mix_Chunk* _chunk = nullptr;
    uint64_t _chunkGeneration = 0;
};

}  // namespace eng
