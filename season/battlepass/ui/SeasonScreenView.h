#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/screens/ScreenView.h"
#include "menus/timers/TimerObject.h"

namespace carrom {

// The season screen's panel: title and time left, the progress toward the next stage, the stage list
// and the overlay that holds input while stages unlock.
class SeasonScreenView final : public ScreenView {
public:
    struct Parts {
        // The season's emblem beside its title.
        eng::Image* seasonIcon = nullptr;
        eng::Text* seasonTitle = nullptr;
        eng::SceneObject* timeLeftContainer = nullptr;
        TimerObject* timer = nullptr;
        eng::Slider* pointsSlider = nullptr;
        eng::ScrollView* seasonScroll = nullptr;
        eng::SceneObject* contentTransform = nullptr;
        eng::SceneObject* block = nullptr;
        eng::Text* progressText = nullptr;
        eng::Text* stage = nullptr;
        eng::SceneObject* stageHolder = nullptr;
        eng::Button* missionsButton = nullptr;
        eng::Button* infoButton = nullptr;
        eng::Button* purchasePremiumButton = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& Get() const { return _parts; }

private:
    // Borrowed: children of this view's object.
    Parts _parts;
};

}  // namespace carrom
