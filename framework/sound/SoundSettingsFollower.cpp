#include "framework/sound/SoundSettingsFollower.h"

#include "engine/reactive/FrameWatch.h"
#include "framework/sound/SoundManager.h"

namespace carrom {

void SoundSettingsFollower::OnCreated() {
    if (!_settings) return;
    // Each watch keeps the settings alive, so the switch it reads stays there as long as the watch.
    _sound = eng::WatchEachFrame(
        _settings->Sound(),
        [settings = _settings](bool on) {
            if (on)
                SoundManager::Unmute();
            else
                SoundManager::Mute();
        },
        eng::LifetimeOwner(this));
    _music = eng::WatchEachFrame(
        _settings->Music(),
        [settings = _settings](bool on) {
            if (on)
                SoundManager::UnmuteMusic();
            else
                SoundManager::MuteMusic();
        },
        eng::LifetimeOwner(this));
}

void SoundSettingsFollower::OnDestroyed() {
    _sound.Dispose();
    _music.Dispose();
}

}  // namespace carrom
