#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"
#include "framework/sound/ISoundSettings.h"

namespace carrom {

// Applies the player's sound switches to the mixer: when created, and then in every frame in which a
// switch differs from the value last applied. Sound off mutes everything; music off mutes the music
// channel only. It follows them as long as its object lives.
class SoundSettingsFollower final : public eng::Component {
public:
    // Given before the object comes to life.
    void SetSettings(std::shared_ptr<const ISoundSettings> settings) { _settings = std::move(settings); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<const ISoundSettings> _settings;
    eng::Subscription _sound;
    eng::Subscription _music;
};

}  // namespace carrom
