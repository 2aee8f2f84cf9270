#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Image.h"
#include "foundation/game/SettingsSaveFile.h"

namespace carrom {

// Tap to place: the striker slider's picture takes touches exactly while the setting is on. It follows
// the setting from its creation, once in each frame in which the value changed; without a picture it
// does nothing. (Sound and music are followed by the project's SoundSettingsFollower.)
class PlaceStrikerSettingUpdater final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override {
        if (!_settingsSaveFile) _settingsSaveFile = resolver.TryGet<SettingsSaveFile>();
    }
    void SetSettingsSaveFile(std::shared_ptr<SettingsSaveFile> file) { _settingsSaveFile = std::move(file); }
    void SetSliderImage(eng::Image* image) { _sliderImage = image; }
    void SetActive(bool active) { _active = active; }

protected:
    void OnCreated() override;
    void OnDestroyed() override { _watch.Dispose(); }

private:
    bool _active = true;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    eng::Ref<eng::Image> _sliderImage;
    eng::Subscription _watch;
};

}  // namespace carrom
