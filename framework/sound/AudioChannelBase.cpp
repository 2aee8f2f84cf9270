/*
 * Drops stop requests when stopping is disabled, and stores the mark before OnStopAll so that
 * IsCoveredByStopAll compares against it.
 */
#include "framework/sound/AudioChannelBase.h"

namespace carrom {

void AudioChannelBase::Stop(const AudioModel& audioModel) {
    if (_canStop) OnStop(audioModel);
}

void AudioChannelBase::StopAll() {
    StopAllUpTo(_playCount);
}

void AudioChannelBase::StopAllUpTo(uint64_t mark) {
    if (!_canStop) return;
    _stopMark = mark;
    OnStopAll();
}

}  // namespace carrom
