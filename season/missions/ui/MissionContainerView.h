#pragma once
#include <memory>

#include "chests/widgets/PrizeBlock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/sound/AudioModel.h"
#include "menus/timers/TimerListeners.h"
#include "menus/timers/TimerObject.h"
#include "season/missions/MissionsData.h"

namespace carrom {

// One slot of the missions popup: its mission (aim, description, category, progress, rewards, collect
// and replace buttons) or, once collected and not yet refilled, the waiting section with the countdown to the next
// reserve mission and a button that opens one at once for a video. It decides nothing: its clicks and
// the end of its countdown are raised as events with its slot index.
class MissionContainerView final : public eng::Component {
public:
    struct Parts {
        eng::Text* missionAimText = nullptr;
        eng::Text* descriptionText = nullptr;
        eng::Image* icon = nullptr;
        eng::SceneObject* completionMark = nullptr;
        eng::SceneObject* missionContainer = nullptr;
        eng::SceneObject* nextMissionContainer = nullptr;
        TimerObject* timer = nullptr;
        eng::Button* nextMissionButton = nullptr;
        eng::SceneObject* collectButtonObject = nullptr;
        eng::Button* collectButton = nullptr;
        eng::Button* reloadButton = nullptr;
        eng::Slider* progressBar = nullptr;
        eng::Text* progressText = nullptr;
        // The mission's heading, which slides in from the side as the mission shows.
        eng::SceneObject* title = nullptr;
        // The waiting section's bar, full when the next reserve mission is due.
        TimerProgressBar* nextMissionProgressBar = nullptr;
        // The reward's amounts: coins, gems, mission points (the chest's) and season points. Each shows
        // only a positive amount; the first three fly to their balance or chest as it is collected.
        PrizeBlock* prizeCoins = nullptr;
        PrizeBlock* prizeGems = nullptr;
        PrizeBlock* prizeXP = nullptr;
        PrizeBlock* prizeCP = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetIndex(int index) { _index = index; }
    // Minutes a spent reserve mission takes to come back: the waiting bar's whole length.
    void SetRegainPeriod(int minutes) { _regainPeriod = minutes; }
    int Index() const { return _index; }
    eng::Transform* TitleTransform() const { return _title ? &_title->GetTransform() : nullptr; }
    eng::SceneObject* Title() const { return _title.Get(); }
    // Element 0 for the categories "Play" and "Pot", element 1 for every other.
    void SetIcons(std::shared_ptr<eng::Sprite> puck, std::shared_ptr<eng::Sprite> list) {
        _puckIcon = std::move(puck);
        _listIcon = std::move(list);
    }

    void Initialize(MissionsData& data);
    void SetCollectButtonActiveState(const ChestContainerData& chest);
    void DeactivateButton();
    eng::Task<> SetProgressAsync(MissionsData& data);
    // The collected reward's coins and gems set off for the balances, and the task lasts as long as its
    // mission points take to reach the chest; nothing flies for an amount of 0.
    eng::Task<> ShowRewardCollectionAsync();
    void SetRewards(const Reward& reward);
    eng::Task<> ChangeMissionAsync(MissionsData& data);
    eng::Task<> ShowMissionAfterAdAsync(MissionsData& data, bool isReplacing);
    void ResetNextMissionSection(MissionsData& data);

    eng::Event<int> OnCollectRewardButtonClicked;
    eng::Event<int> OnNextMissionButtonClicked;
    eng::Event<int> OnReloadButtonClickedEvent;
    eng::Event<> OnTimerEnded;

    float ShowTime = 0.3f;
    float RecoilTime = 0.1f;
    float ProgressBarDuration = 0.5f;
    // Local x of the heading out of view and shown.
    float TitleStartOffset = -1500;
    float TitleEndOffset = -428;
    void SetTitleSounds(std::shared_ptr<const AudioModel> show, std::shared_ptr<const AudioModel> hide) {
        _showTitleSound = std::move(show);
        _hideTitleSound = std::move(hide);
    }
    // The sections' pops in and out, and the progress bar while it fills.
    void SetSectionSounds(std::shared_ptr<const AudioModel> show, std::shared_ptr<const AudioModel> hide) {
        _showContainerSound = std::move(show);
        _hideContainerSound = std::move(hide);
    }
    void SetProgressSound(std::shared_ptr<const AudioModel> sound) { _progressSound = std::move(sound); }

protected:
    void OnDestroyed() override;

private:
    void SetMissionSection(const MissionContainerData& slot, const ChestContainerData& chest);
    void SetNextMissionSection();
    eng::Task<> PopAsync(eng::SceneObject* section, bool in, eng::CancellationToken token = {});
    // The mission section pops in and its heading slides in after it; out, the heading leaves first.
    eng::Task<> ShowMissionAsync();
    eng::Task<> HideMissionAsync();
    void PlaceTitle(float x);

    int _index = 0;
    eng::Ref<eng::Text> _missionAimText, _descriptionText, _progressText;
    eng::Ref<eng::Image> _icon;
    eng::Ref<eng::SceneObject> _completionMark, _missionContainer, _nextMissionContainer, _collectButtonObject, _title;
    std::shared_ptr<const AudioModel> _showTitleSound, _hideTitleSound, _showContainerSound, _hideContainerSound,
        _progressSound;
    eng::Ref<TimerObject> _timer;
    eng::Ref<TimerProgressBar> _nextMissionProgressBar;
    eng::Ref<PrizeBlock> _prizeCoins, _prizeGems, _prizeXP, _prizeCP;
    int _regainPeriod = 0;
    eng::Ref<eng::Button> _nextMissionButton, _collectButton, _reloadButton;
    eng::Ref<eng::Slider> _progressBar;
    std::shared_ptr<eng::Sprite> _puckIcon, _listIcon;
    MissionsData* _missionsData = nullptr;  // the handler's, which outlives every scene
    bool _isMissionShown = false;
    std::shared_ptr<eng::CancellationTokenSource> _cts;
    eng::Subscription _timerFinish;
};

}  // namespace carrom
