#pragma once
#include <memory>
#include <string>
#include <utility>

namespace eng {
class AudioClip;
}

namespace carrom {

// One sound of the game: its clip, its own volume, the mixer group it goes out on (which picks the
// channel that plays it) and whether it loops. A configuration asset, shared by everything that plays it.
class AudioModel {
public:
    AudioModel() = default;
    AudioModel(std::shared_ptr<eng::AudioClip> clip, std::string output, float volume = 1, bool isLoop = false)
        : _clip(std::move(clip)), _volume(volume), _output(std::move(output)), _isLoop(isLoop) {}

    const std::shared_ptr<eng::AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<eng::AudioClip> clip) { _clip = std::move(clip); }
    // Multiplied by the volume given to Play.
    float Volume() const { return _volume; }
    // The name of the mixer group; channels are matched to it by name.
    const std::string& Output() const { return _output; }
    // Only the pool channel loops a sound; music keeps its source's own setting.
    bool IsLoop() const { return _isLoop; }

private:
    std::shared_ptr<eng::AudioClip> _clip;
    float _volume = 1;
    std::string _output;
    bool _isLoop = false;
};

}  // namespace carrom
