/*
 * Starts the watch that carries the setting to the picture. The switch and the settings file are
 * checked once, at creation, so setting either later starts no watch.
 */
#include "menus/settings/PlaceStrikerSettingUpdater.h"

#include "engine/reactive/FrameWatch.h"

namespace carrom {

void PlaceStrikerSettingUpdater::OnCreated() {
    if (!_active || !_settingsSaveFile) return;
    eng::Ref<eng::Image> image = _sliderImage;
    // The callback never reads the captured file; holding it keeps the settings file alive as long
    // as the callback exists.
    _watch = eng::WatchEachFrame(
        _settingsSaveFile->Data().tapToPlaceStriker,
        [file = _settingsSaveFile, image](bool on) {
            if (auto* target = image.Get()) target->SetRaycastTarget(on);
        },
        eng::LifetimeOwner(this));
}

}  // namespace carrom
