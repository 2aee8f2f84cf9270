#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupView.h"
#include "season/missions/MissionNotificationPopupData.h"

namespace carrom {

// The toast of a mission's step: its category sign, its aim and a bar that runs from the old count to
// the new one; a finished mission ends with its completion mark behind a short white flash. It closes
// by itself.
class MissionNotificationPopup final : public PopupView<MissionNotificationPopupData> {
public:
    struct Timings {
        float alphaMax = 0.9f;
        float whiteScreenDurationIn = 0.2f;
        float whiteScreenDurationOut = 0.4f;
        float progressBarDuration = 0.6f;
        float delayAfterBar = 0.4f;
        float delayAfterText = 0.3f;
        float finishDelay = 0.4f;
    };

    struct Parts {
        eng::Text* missionAimText = nullptr;
        eng::Text* progressText = nullptr;
        eng::SceneObject* progressBarObject = nullptr;
        eng::SceneObject* completeMark = nullptr;
        eng::Slider* progressBar = nullptr;
        eng::Image* missionSign = nullptr;
        eng::Image* whiteScreen = nullptr;
    };

    void SetParts(const Parts& parts);
    void SetTimings(const Timings& timings) { _timings = timings; }
    // Element 0 for the categories "Play" and "Pot", element 1 for every other.
    void SetMissionSigns(std::vector<std::shared_ptr<eng::Sprite>> signs) { _missionSignsList = std::move(signs); }
    void SetProgressSound(std::shared_ptr<AudioModel> sound) { _progressAudioModel = std::move(sound); }

    void Initialize(const MissionNotificationPopupData& data) override;
    eng::Task<> ShowAsync(eng::CancellationToken ct) override;

protected:
    void OnDestroyed() override;

private:
    eng::Task<> SetProgressBarAsync(int nextCount, int fullCount, eng::CancellationToken ct);
    eng::Task<> ReplaceBarWithMarkAsync(eng::CancellationToken ct);
    void WriteProgress(int count, int total);

    Timings _timings;
    eng::Ref<eng::Text> _missionAimText, _progressText;
    eng::Ref<eng::SceneObject> _progressBarObject, _completeMark;
    eng::Ref<eng::Slider> _progressBar;
    eng::Ref<eng::Image> _missionSign, _whiteScreen;
    std::vector<std::shared_ptr<eng::Sprite>> _missionSignsList;
    std::shared_ptr<AudioModel> _progressAudioModel;
    int _nextCount = 0;
    int _fullCount = 0;
    eng::Tween _tween;
};

}  // namespace carrom
