#pragma once
#include <cstdint>

namespace eng {

// The one SDL_mixer output of the process. SDL_mixer has a single device, so at most one mixer owns it at
// a time; every other mixer (and every headless run) simulates playback instead.
class AudioDevice {
public:
    // Opens the device for a new owner. False when it is already owned or SDL audio cannot start.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Changes on every open, so chunks converted for an earlier device are made again.
    static uint64_t Generation();
    // Bytes of one sample frame and frames per second of the open device (0 when closed).
    static int FrameBytes();
    static int Frequency();
};

}  // namespace eng
