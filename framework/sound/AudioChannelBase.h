#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/sound/AudioModel.h"

namespace eng {
class AudioMixerGroup;
}

namespace carrom {

// One way of playing the sounds of one mixer group. A channel that cannot stop ignores Stop and StopAll.
//
// A StopAll of the controller is carried out a fade later than it is asked for. Sounds that start in
// between belong to what comes next (the music of a scene that loaded quickly), so a channel numbers the
// sounds it starts and a delayed StopAll stops only those up to the mark taken when it was asked.
class AudioChannelBase : public eng::Component {
public:
    // The group this channel serves; a channel without one serves no sound.
    eng::AudioMixerGroup* Output() const { return _output; }
    void SetOutput(eng::AudioMixerGroup* group) { _output = group; }
    bool CanStop() const { return _canStop; }
    void SetCanStop(bool canStop) { _canStop = canStop; }

    virtual void Play(const AudioModel& audioModel, float volume) = 0;
    void Stop(const AudioModel& audioModel);
    // Stops everything the channel plays, now.
    void StopAll();

    // The number of the last sound started: a StopAll carried out later with this mark spares the sounds
    // started after it.
    uint64_t PlayMark() const { return _playCount; }
    void StopAllUpTo(uint64_t mark);

protected:
    virtual void OnStop(const AudioModel& audioModel) = 0;
    // Stops the sounds that IsCoveredByStopAll names.
    virtual void OnStopAll() = 0;

    // Called by Play for each sound it starts.
    uint64_t NextPlayNumber() { return ++_playCount; }
    bool IsCoveredByStopAll(uint64_t playNumber) const { return playNumber <= _stopMark; }

private:
    eng::AudioMixerGroup* _output = nullptr;
    bool _canStop = true;
    uint64_t _playCount = 0;
    uint64_t _stopMark = 0;
};

}  // namespace carrom
