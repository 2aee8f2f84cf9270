/*
 * Plays one mission step as a timed chain and then closes the popup. Initialize must come first:
 * it draws the old count and stores the new one, which ShowAsync animates once the base popup is
 * shown. The running animation is kept in _tween, so that destruction can kill it. Each wait is
 * followed by a check that the popup still exists before its members are used again.
 */
#include "season/missions/ui/MissionNotificationPopup.h"

#include <cmath>

#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace carrom {
namespace {

// Rounding removes the float error: 0.4f times 1000.0 is slightly over 400 and becomes exactly
// 400.
double Milliseconds(float seconds) {
    return std::round(seconds * 1000.0);
}

}  // namespace

void MissionNotificationPopup::SetParts(const Parts& parts) {
    _missionAimText = parts.missionAimText;
    _progressText = parts.progressText;
    _progressBarObject = parts.progressBarObject;
    _completeMark = parts.completeMark;
    _progressBar = parts.progressBar;
    _missionSign = parts.missionSign;
    _whiteScreen = parts.whiteScreen;
}

void MissionNotificationPopup::OnDestroyed() {
    _tween.Kill();
    PopupView::OnDestroyed();
}

void MissionNotificationPopup::WriteProgress(int count, int total) {
    if (auto* text = _progressText.Get())
        text->SetText(eng::text::Format(eng::text::Culture::Invariant(), "{0}/{1}", count, total));
}

// Draws the state before the step and undoes what ReplaceBarWithMarkAsync changes: the mark is
// hidden, the bar is back and the white overlay is transparent.
void MissionNotificationPopup::Initialize(const MissionNotificationPopupData& data) {
    _nextCount = data.CurrentCount;
    _fullCount = data.TotalCount;
    if (auto* mark = _completeMark.Get()) mark->SetActive(false);
    if (auto* bar = _progressBarObject.Get()) bar->SetActive(true);
    // A sign list too short for the chosen element leaves the image as it was.
    const size_t sign = data.Icon == "Play" || data.Icon == "Pot" ? 0 : 1;
    if (auto* image = _missionSign.Get(); image && sign < _missionSignsList.size())
        image->SetSprite(_missionSignsList[sign]);
    if (auto* aim = _missionAimText.Get()) aim->SetText(data.Aim);
    if (auto* slider = _progressBar.Get())
        slider->SetValue(data.TotalCount > 0 ? float(data.PreviousCount) / float(data.TotalCount) : 0.f);
    WriteProgress(data.PreviousCount, data.TotalCount);
    if (auto* flash = _whiteScreen.Get()) {
        eng::Color clear = flash->GetColor();
        clear.a = 0;
        flash->SetColor(clear);
    }
}

// A cancelled run returns without closing the popup here; only a run that reaches its end calls
// CloseAsync.
eng::Task<> MissionNotificationPopup::ShowAsync(eng::CancellationToken ct) {
    eng::Ref<MissionNotificationPopup> self(this);
    co_await PopupView::ShowAsync(ct);
    if (!self || ct.IsCancellationRequested()) co_return;
    co_await SetProgressBarAsync(_nextCount, _fullCount, ct);
    if (!self || ct.IsCancellationRequested()) co_return;
    co_await CloseAsync();
}

eng::Task<> MissionNotificationPopup::SetProgressBarAsync(int nextCount, int fullCount, eng::CancellationToken ct) {
    eng::Ref<MissionNotificationPopup> self(this);
    const float duration = _timings.progressBarDuration;
    auto sequence = eng::Tweens::CreateSequence();
    if (auto* slider = _progressBar.Get()) {
        eng::Ref<eng::Slider> bar(slider);
        const float target = fullCount > 0 ? float(nextCount) / float(fullCount) : 1.f;
        sequence.Insert(0, eng::Tweens::To<float>([bar] { return bar ? bar->Value() : 0.f; },
                                                  [bar](float v) {
                                                      if (bar) bar->SetValue(v);
                                                  },
                                                  target, duration));
    }
    if (auto sound = _progressAudioModel) {
        sequence.InsertCallback(0, [sound] { SoundManager::Play(*sound, 1); });
        sequence.InsertCallback(duration, [sound] { SoundManager::Stop(*sound); });
    } else {
        sequence.AppendInterval(0);
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    _tween = sequence;
    co_await sequence.AwaitAsync(ct);
    if (!self) co_return;
    co_await eng::DelayAsync(eng::LifetimeOwner(self), Milliseconds(_timings.delayAfterBar), ct);
    if (!self) co_return;
    // The text keeps the old count while the bar runs and changes only after the pause that
    // follows.
    WriteProgress(nextCount, fullCount);
    if (nextCount == fullCount) {
        co_await eng::DelayAsync(eng::LifetimeOwner(self), Milliseconds(_timings.delayAfterText), ct);
        if (!self) co_return;
        co_await ReplaceBarWithMarkAsync(ct);
        if (!self) co_return;
    }
    if (!ct.IsCancellationRequested())
        co_await eng::DelayAsync(eng::LifetimeOwner(self), Milliseconds(_timings.finishDelay));
}

// The swap happens when the overlay is at its most opaque, so the flash covers the jump from bar
// to mark. Without an overlay the swap is immediate.
eng::Task<> MissionNotificationPopup::ReplaceBarWithMarkAsync(eng::CancellationToken ct) {
    eng::Ref<MissionNotificationPopup> self(this);
    eng::Ref<eng::Image> flash(_whiteScreen.Get());
    auto fade = [flash](float alpha, float seconds) {
        return eng::Tweens::Fade([flash] { return flash ? flash->GetColor() : eng::Color{}; },
                                 [flash](eng::Color c) {
                                     if (flash) flash->SetColor(c);
                                 },
                                 alpha, seconds);
    };
    if (flash) {
        _tween = fade(_timings.alphaMax, _timings.whiteScreenDurationIn);
        co_await _tween.AwaitAsync(ct);
        if (!self) co_return;
    }
    // The swap is made even after a cancel, so a finished mission still ends on its mark.
    if (auto* bar = _progressBarObject.Get()) bar->SetActive(false);
    if (auto* mark = _completeMark.Get()) mark->SetActive(true);
    if (flash && !ct.IsCancellationRequested()) {
        // Awaited without the token, so a cancel that arrives now does not cut the fade short.
        _tween = fade(0, _timings.whiteScreenDurationOut);
        co_await _tween.AwaitAsync();
    }
}

}  // namespace carrom
