/*
 * Turns a slot's saved state into what is on screen. Each view's Initialize tests the state itself
 * and switches its own object on or off, so giving the same slot to all of its views swaps the
 * drawing. Button clicks leave as OnButtonClick, which the controllers subscribe to.
 */
#include "chests/slots/ChestView.h"

#include "chests/ChestTimeFormat.h"
#include "engine/di/Resolver.h"
#include "engine/text/Format.h"

namespace carrom {

void ChestView::OnCreated() {
    if (auto* button = button_.Get()) button->OnClick().AddListener([this] { OnButtonClick.Raise(); });
}

void ChestView::OnDestroyed() {
    // This empties the button's whole listener list, not just the entry added above, which holds a
    // bare this.
    if (auto* button = button_.Get()) button->OnClick().RemoveAllListeners();
}

void ChestView::SelectChest(const std::string& type) {
    for (auto& chest : _chests)
        if (chest) chest->Setup(type);
}

void ChestView::SetContainerState(bool isActive) {
    if (GetObject().ActiveSelf() != isActive) GetObject().SetActive(isActive);
}

void EmptySlotView::Initialize(ChestSave& chestSave) {
    SetContainerState(chestSave.ChestState == ChestState::Empty);
}

void LockedChestView::Initialize(ChestSave& chestSave) {
    ChestState state = chestSave.ChestState;
    // A locked state without chest data hides the view too, since the label and the picture both
    // read that data.
    if (!IsLocked(state) || !chestSave.ChestData) {
        SetContainerState(false);
        return;
    }
    // The time shown is the chest's full MinutesToUnlock, not a remaining time, as no timer is
    // running yet.
    if (auto* label = _label.Get())
        label->SetText(
            state == ChestState::UnlockParallel
                ? _unlockParallel
                : FormatChestTime(_timeFormat, eng::TimeSpan::FromMinutes(chestSave.ChestData->MinutesToUnlock)));
    SelectChest(chestSave.ChestData->Type);
    SetContainerState(true);
}

void ReadyChestView::Initialize(ChestSave& chestSave) {
    bool ready = chestSave.ChestState == ChestState::Open && chestSave.ChestData;
    if (ready) SelectChest(chestSave.ChestData->Type);
    SetContainerState(ready);
}

void UnlockingChestView::Construct(eng::Resolver& resolver) {
    _remoteGlobalConfig = resolver.Get<RemoteGlobalConfig>();
}

void UnlockingChestView::Initialize(ChestSave& chestSave) {
    ChestState state = chestSave.ChestState;
    if (!IsUnlocking(state) || !chestSave.ChestData) {
        SetContainerState(false);
        return;
    }
    // Active first: a countdown set up on an inactive object would not run.
    SetContainerState(true);
    if (auto* timer = _timerObject.Get()) timer->Setup(chestSave.DateTimeSave.TimeRemainsFromNow());
    // Plain Unlocking is the one running state drawn without the ad sign.
    if (auto* sign = _adSign.Get()) sign->SetActive(state != ChestState::Unlocking);
    std::string text = _unlocking;
    if (state == ChestState::SkipHours) {
        // Without a config the label is still written, with the skip worked out from 0 minutes.
        int minutesPerAd = _remoteGlobalConfig ? _remoteGlobalConfig->Data().ChestsConfig.MinutesPerAd : 0;
        text = eng::text::Format(eng::text::Culture::Current(), _skipHoursText, SkipHours(minutesPerAd));
    } else if (state == ChestState::OpenWithAd) {
        text = _openNow;
    }
    if (auto* label = _label.Get()) label->SetText(text);
    SelectChest(chestSave.ChestData->Type);
}

}  // namespace carrom
