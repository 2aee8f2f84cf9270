#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/sound/AudioModel.h"
#include "framework/sound/ISoundController.h"
#include "framework/sound/SoundManager.h"

namespace carrom::testing {

// A sound controller that plays nothing and keeps what it was asked: the clips played, by name, and the
// mute switches in order.
class RecordingSound final : public ISoundController {
public:
    void Play(const AudioModel& model, float) override { played.push_back(model.Clip() ? model.Clip()->Name() : ""); }
    void Stop(const AudioModel&) override {}
    void StopAll() override {}
    void Mute() override { log.push_back("mute"); }
    void Unmute() override { log.push_back("unmute"); }
    void MuteMusic() override { log.push_back("mute music"); }
    void UnmuteMusic() override { log.push_back("unmute music"); }

    int Plays(const std::string& clip) const { return int(std::count(played.begin(), played.end(), clip)); }

    std::vector<std::string> played;
    std::vector<std::string> log;
};

// The recorder in the sound manager's place for a scope, which leaves the manager without a controller.
class RecordingSoundScope {
public:
    RecordingSoundScope() { SoundManager::Setup(&sound); }
    ~RecordingSoundScope() { SoundManager::Setup(nullptr); }
    RecordingSoundScope(const RecordingSoundScope&) = delete;
    RecordingSoundScope& operator=(const RecordingSoundScope&) = delete;

    RecordingSound sound;
};

}  // namespace carrom::testing
