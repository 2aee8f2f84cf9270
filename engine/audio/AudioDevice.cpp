/*
 * Opens and closes the single SDL_mixer output and remembers the format it really got. The state
 * changes only after a full success, and a failed open undoes the SDL parts already started.
 * Callers need a successful Open before the frame size and frequency are usable as divisors, since
 * both are 0 while closed.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Process-wide on purpose: it mirrors SDL_mixer's own single device, not the state of one run.
bool open = false;
// Rises on each successful open and is not reset by Close, so a number never returns for a later
// device.
uint64_t generation = 0;
int frameBytes = 0;
int frequency = 0;

}  // namespace

bool AudioDevice::Open() {
    if (open) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Warning(std::string("audio: no audio device, playing silently (") + SDL_GetError() + ")");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        EngineLog::Warning(std::string("audio: cannot open the audio device, playing silently (") + Mix_GetError() +
                           ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may choose another frequency than the 44100 asked for, so the real values are
    // queried.
    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    frequency = freq;
    frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    open = true;
    ++generation;
    return true;
}

void AudioDevice::Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    frameBytes = 0;
    frequency = 0;
}

bool AudioDevice::IsOpen() {
    return open;
}
uint64_t AudioDevice::Generation() {
    return generation;
}
int AudioDevice::FrameBytes() {
    return frameBytes;
}
int AudioDevice::Frequency() {
    return frequency;
}

}  // namespace eng
