/*
 * Draws one slot from the shared missions data and animates its changes. Initialize chooses the
 * mission section or the waiting section and remembers the choice, and later calls branch on it. A
 * change of mission runs in order: the old section leaves if it has an exit, Initialize redraws
 * from the data as it then stands, and the new section enters. The coroutines may outlast the
 * view, so after a wait they test a Ref to it before touching its members. SetParts, SetIndex and
 * SetRegainPeriod come before the first Initialize.
 */
#include "season/missions/ui/MissionContainerView.h"

#include "engine/core/SceneObject.h"
#include "engine/tasks/Frames.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "season/missions/MissionTexts.h"

namespace carrom {
namespace {

// A missing sound adds nothing to the sequence. The callback holds its own shared pointer, which
// keeps the model alive until it runs.
void PlayAt(eng::Sequence& sequence, float at, const std::shared_ptr<const AudioModel>& sound) {
    if (sound) sequence.InsertCallback(at, [sound] { SoundManager::Play(*sound, 1); });
}

std::string Count(int count, int total) {
    return std::to_string(count) + "/" + std::to_string(total);
}

}  // namespace

// Each call adds listeners and only OnDestroyed removes them, so it is to be called once per view.
// Any part may be null.
void MissionContainerView::SetParts(const Parts& parts) {
    _missionAimText = parts.missionAimText;
    _descriptionText = parts.descriptionText;
    _icon = parts.icon;
    _completionMark = parts.completionMark;
    _missionContainer = parts.missionContainer;
    _nextMissionContainer = parts.nextMissionContainer;
    _timer = parts.timer;
    _nextMissionButton = parts.nextMissionButton;
    _collectButtonObject = parts.collectButtonObject;
    _collectButton = parts.collectButton;
    _reloadButton = parts.reloadButton;
    _progressBar = parts.progressBar;
    _progressText = parts.progressText;
    _title = parts.title;
    _nextMissionProgressBar = parts.nextMissionProgressBar;
    _prizeCoins = parts.prizeCoins;
    _prizeGems = parts.prizeGems;
    _prizeXP = parts.prizeXP;
    _prizeCP = parts.prizeCP;
    // Templates set their parts after the creation hook: the wiring follows the parts.
    if (auto* timer = _timer.Get()) _timerFinish = timer->onFinish.Subscribe([this] { OnTimerEnded.Raise(); });
    // The index is read at the click, not here, so SetIndex may also run after the wiring.
    if (auto* button = _collectButton.Get())
        button->OnClick().AddListener([this] { OnCollectRewardButtonClicked.Raise(_index); });
    if (auto* button = _nextMissionButton.Get())
        button->OnClick().AddListener([this] { OnNextMissionButtonClicked.Raise(_index); });
    if (auto* button = _reloadButton.Get())
        button->OnClick().AddListener([this] { OnReloadButtonClickedEvent.Raise(_index); });
}

// The button listeners capture a raw pointer to this view, so they are dropped before it goes.
// Cancelling also completes a collect-button pop that is still running.
void MissionContainerView::OnDestroyed() {
    _timerFinish.Dispose();
    if (auto* button = _collectButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _nextMissionButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _reloadButton.Get()) button->OnClick().RemoveAllListeners();
    if (_cts) _cts->Cancel();
}

// Redraws the slot at rest, without animation. The address of data is kept for the countdown, so
// data must outlive the view.
void MissionContainerView::Initialize(MissionsData& data) {
    _missionsData = &data;
    // With two missions, the slot with index 2 meets 2 >= 2 and is hidden whole; _isMissionShown
    // keeps its former value.
    if (_index < 0 || _index >= static_cast<int>(data.Missions.size())) {
        // A configuration with fewer slots than the popup shows: the slot stays empty.
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetActive(true);
    const MissionContainerData& slot = data.Missions[_index];
    // ShowMissionAfterAdAsync later reads this stored value, not the data, to tell whether the
    // waiting section is still on screen.
    _isMissionShown = slot.IsAvailable;
    if (auto* mission = _missionContainer.Get()) mission->SetActive(_isMissionShown);
    if (auto* waiting = _nextMissionContainer.Get()) waiting->SetActive(!_isMissionShown);
    if (_isMissionShown)
        SetMissionSection(slot, data.Chest);
    else
        SetNextMissionSection();
}

void MissionContainerView::SetMissionSection(const MissionContainerData& slot, const ChestContainerData& chest) {
    const Mission& m = slot.Mission;
    const int total = m.MissionParams.Count;
    // HideMissionAsync leaves the section at scale 0; without this reset the redrawn mission would
    // be active but invisible.
    if (auto* section = _missionContainer.Get()) section->GetTransform().SetLocalScale({1, 1, 1});
    // Out of view until the popup's opening or the mission's entry slides it in.
    if (auto* title = _title.Get()) title->SetActive(false);
    PlaceTitle(TitleStartOffset);
    if (auto* aim = _missionAimText.Get()) aim->SetText(MissionTexts::Aim(m));
    if (auto* text = _descriptionText.Get()) text->SetText(MissionTexts::Description(m));
    if (auto* icon = _icon.Get()) icon->SetSprite(m.Icon == "Play" || m.Icon == "Pot" ? _puckIcon : _listIcon);
    // The mark and the collect button share one test and appear together. A total of 0 passes it,
    // in line with the full bar below.
    if (auto* mark = _completionMark.Get()) mark->SetActive(slot.CurrentCount >= total);
    SetRewards(m.MissionParams.Reward);
    if (auto* collect = _collectButtonObject.Get()) collect->SetActive(slot.CurrentCount >= total);
    // A finished mission may be collected or swapped for another.
    if (auto* reload = _reloadButton.Get()) reload->GetObject().SetActive(true);
    SetCollectButtonActiveState(chest);
    if (auto* text = _progressText.Get()) text->SetText(Count(slot.CurrentCount, total));
    // A count of 3 out of 4 gives 0.75. A total of 0 gives a full bar instead of a division by
    // zero.
    if (auto* bar = _progressBar.Get()) bar->SetValue(total > 0 ? float(slot.CurrentCount) / float(total) : 1.f);
}

// The bar's length is the period from SetRegainPeriod, while the countdown is the time left until
// the saved reserve date.
void MissionContainerView::SetNextMissionSection() {
    if (auto* bar = _nextMissionProgressBar.Get()) bar->SetTotalCount(_regainPeriod);
    if (auto* timer = _timer.Get(); timer && _missionsData)
        timer->Setup(_missionsData->ReserveDateTimeSave.TimeRemainsFromNow());
    if (auto* waiting = _nextMissionContainer.Get()) {
        waiting->GetTransform().SetLocalScale({1, 1, 1});
        waiting->SetActive(true);
    }
}

void MissionContainerView::SetCollectButtonActiveState(const ChestContainerData& chest) {
    if (auto* button = _collectButton.Get()) button->SetInteractable(!chest.IsFull());
}

void MissionContainerView::DeactivateButton() {
    if (auto* button = _collectButton.Get()) button->SetInteractable(false);
}

// Runs the bar from where it stands to the new count, then reveals the mark and the collect button
// if the mission is done. The count text changes at once, ahead of the bar. The fresh token source
// is the one that ShowMissionAfterAdAsync and OnDestroyed cancel.
eng::Task<> MissionContainerView::SetProgressAsync(MissionsData& data) {
    eng::Ref<MissionContainerView> self(this);
    _cts = std::make_shared<eng::CancellationTokenSource>();
    auto token = _cts->Token();
    auto* section = _missionContainer.Get();
    if (!section || !section->ActiveInHierarchy()) co_return;
    if (_index < 0 || _index >= static_cast<int>(data.Missions.size())) co_return;
    const MissionContainerData& slot = data.Missions[_index];
    if (slot.CurrentCount == 0) co_return;
    const int total = slot.Mission.MissionParams.Count;
    if (auto* text = _progressText.Get()) text->SetText(Count(slot.CurrentCount, total));
    if (auto* slider = _progressBar.Get()) {
        eng::Ref<eng::Slider> bar(slider);
        auto fill =
            eng::Tweens::To<float>([bar] { return bar ? bar->Value() : 0.f; },
                                   [bar](float v) {
                                       if (bar) bar->SetValue(v);
                                   },
                                   total > 0 ? float(slot.CurrentCount) / float(total) : 1.f, ProgressBarDuration);
        fill.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
        // This copy lets the sound be stopped even if the view went away during the fill, so the
        // stop can precede the self check.
        auto sound = _progressSound;
        if (sound) SoundManager::Play(*sound, 1);
        co_await fill.AwaitAsync();
        if (sound) SoundManager::Stop(*sound);
        if (!self) co_return;
    }
    // A cancel during the fill can mean that the slot is about to show another mission, which must
    // not receive this one's mark.
    if (token.IsCancellationRequested()) co_return;
    const bool done = data.Missions[_index].CurrentCount >= total;
    if (!done) co_return;
    if (auto* mark = _completionMark.Get()) mark->SetActive(true);
    if (auto* collect = _collectButtonObject.Get(); collect && !collect->ActiveSelf()) {
        collect->SetActive(true);
        SetCollectButtonActiveState(data.Chest);
        co_await PopAsync(collect, true, token);
    }
}

// A pop: in grows to a little over its size and settles; out swells a little and shrinks away. A
// cancelled token ends it at once, at its end.
eng::Task<> MissionContainerView::PopAsync(eng::SceneObject* section, bool in, eng::CancellationToken token) {
    if (!section) co_return;
    eng::Ref<MissionContainerView> self(this);
    auto& transform = section->GetTransform();
    // With the default times, in grows to 1.1 in 0.3 s and settles at 1 in 0.1 s; out swells for
    // 0.1 s and shrinks for 0.3 s. Out changes only the scale, so the section stays active until a
    // redraw switches it off.
    transform.SetLocalScale(in ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1});
    auto sequence = eng::Tweens::CreateSequence();
    PlayAt(sequence, 0, in ? _showContainerSound : _hideContainerSound);
    if (in) {
        sequence.Append(eng::Tweens::Scale(transform, 1.1f, ShowTime));
        sequence.Append(eng::Tweens::Scale(transform, 1.f, RecoilTime));
    } else {
        sequence.Append(eng::Tweens::Scale(transform, 1.1f, RecoilTime));
        sequence.Append(eng::Tweens::Scale(transform, 0.f, ShowTime));
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    // A newer change of the slot ends the pop at its end state at once.
    auto stop = token.Register([sequence] { sequence.Complete(); });
    co_await sequence;
}

void MissionContainerView::PlaceTitle(float x) {
    if (auto* transform = TitleTransform()) {
        eng::Vec3 position = transform->LocalPosition();
        transform->SetLocalPosition({x, position.y, 0});
    }
}

// Expects Initialize to have activated the section and parked the hidden heading at
// TitleStartOffset. With the defaults the section grows until 0.3 s and settles by 0.4 s, while
// the heading slides from -1500 to -428 between 0.3 s and 0.6 s.
eng::Task<> MissionContainerView::ShowMissionAsync() {
    auto* section = _missionContainer.Get();
    if (!section) co_return;
    eng::Ref<MissionContainerView> self(this);
    auto& transform = section->GetTransform();
    transform.SetLocalScale({0, 0, 0});
    auto sequence = eng::Tweens::CreateSequence();
    sequence.Insert(0, eng::Tweens::Scale(transform, 1.1f, ShowTime));
    PlayAt(sequence, 0, _showContainerSound);
    if (auto* title = TitleTransform()) {
        eng::Ref<eng::SceneObject> titleObject(_title.Get());
        sequence.InsertCallback(ShowTime, [titleObject] {
            if (titleObject) titleObject->SetActive(true);
        });
        sequence.Insert(ShowTime, eng::Tweens::LocalMoveX(*title, TitleEndOffset, ShowTime));
        PlayAt(sequence, ShowTime, _showTitleSound);
    }
    sequence.Insert(ShowTime, eng::Tweens::Scale(transform, 1.f, RecoilTime));
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    co_await sequence.AwaitAsync();
}

eng::Task<> MissionContainerView::HideMissionAsync() {
    auto* section = _missionContainer.Get();
    if (!section) co_return;
    eng::Ref<MissionContainerView> self(this);
    auto& transform = section->GetTransform();
    auto sequence = eng::Tweens::CreateSequence();
    float at = 0;
    if (auto* title = TitleTransform()) {
        sequence.Insert(0, eng::Tweens::LocalMoveX(*title, TitleStartOffset, ShowTime));
        PlayAt(sequence, 0, _hideTitleSound);
        eng::Ref<eng::SceneObject> titleObject(_title.Get());
        sequence.InsertCallback(ShowTime, [titleObject] {
            if (titleObject) titleObject->SetActive(false);
        });
        at = ShowTime;
    }
    sequence.Insert(at, eng::Tweens::Scale(transform, 1.1f, RecoilTime));
    PlayAt(sequence, at, _hideContainerSound);
    sequence.Insert(at + RecoilTime, eng::Tweens::Scale(transform, 0.f, ShowTime));
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    co_await sequence.AwaitAsync();
    if (!self) co_return;
    // Scale 0 alone would leave the section active, and SetProgressAsync takes an active section
    // for a mission on show.
    if (auto* mission = _missionContainer.Get()) mission->SetActive(false);
}

void MissionContainerView::SetRewards(const Reward& reward) {
    if (auto* block = _prizeCoins.Get()) block->SetPrize(reward.Coins);
    if (auto* block = _prizeGems.Get()) block->SetPrize(reward.Gems);
    if (auto* block = _prizeXP.Get()) block->SetPrize(reward.MP);
    if (auto* block = _prizeCP.Get()) block->SetPrize(reward.CP);
}

// Season points do not fly: the battle pass counts them up on its own screen.
eng::Task<> MissionContainerView::ShowRewardCollectionAsync() {
    // Coins and gems start without being awaited. Only the mission points hold the task, because
    // the popup lets the chest show itself full once it ends.
    if (auto* block = _prizeCoins.Get()) eng::Forget(block->MoveRewardAsync());
    if (auto* block = _prizeGems.Get()) eng::Forget(block->MoveRewardAsync());
    if (auto* block = _prizeXP.Get()) {
        eng::Task<> points = block->MoveRewardAsync();
        co_await std::move(points);
    }
}

// The old mission leaves first, since Initialize overwrites its texts and rewards in place.
// Initialize also refreshes _isMissionShown, which then picks the entry: the mission with its
// heading or the waiting section.
eng::Task<> MissionContainerView::ChangeMissionAsync(MissionsData& data) {
    eng::Ref<MissionContainerView> self(this);
    co_await HideMissionAsync();
    if (!self) co_return;
    if (auto* mission = _missionContainer.Get()) mission->SetActive(false);
    Initialize(data);
    if (_isMissionShown)
        co_await ShowMissionAsync();
    else
        co_await PopAsync(_nextMissionContainer.Get(), true);
}

// Serves a watched video, an ended countdown and a replacement. A waiting slot pops its waiting
// section out first; a replacement goes to the redraw with no exit for the old mission.
eng::Task<> MissionContainerView::ShowMissionAfterAdAsync(MissionsData& data, bool isReplacing) {
    eng::Ref<MissionContainerView> self(this);
    if (_cts) _cts->Cancel();
    // ResetNextMissionSection calls this for available slots, including those already showing
    // their mission; these stop here and are not animated again.
    if (_isMissionShown && !isReplacing) co_return;
    if (!_isMissionShown && !isReplacing) {
        co_await PopAsync(_nextMissionContainer.Get(), false);
        if (!self) co_return;
    }
    co_await eng::NextFrameAsync(eng::LifetimeOwner(self));
    co_await eng::NextFrameAsync(eng::LifetimeOwner(self));
    if (!self) co_return;
    Initialize(data);
    co_await ShowMissionAsync();
}

// The popup calls this on its slots when a countdown ends: a refilled slot brings its mission in,
// a waiting one restarts its timer from the saved date.
void MissionContainerView::ResetNextMissionSection(MissionsData& data) {
    if (_index < 0 || _index >= static_cast<int>(data.Missions.size())) return;
    if (data.Missions[_index].IsAvailable) {
        eng::Forget(ShowMissionAfterAdAsync(data, false));
    } else if (auto* timer = _timer.Get()) {
        timer->Setup(data.ReserveDateTimeSave.TimeRemainsFromNow());
    }
}

}  // namespace carrom
