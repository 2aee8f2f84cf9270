/*
 * Shows a countdown as a slider, an image height, a text or a sound. Each listener works from the
 * time left that it is handed and keeps no clock of its own. A widget reference that is empty
 * makes the call do nothing to that widget.
 */
#include "menus/timers/TimerListeners.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/ImageExtensions.h"
#include "menus/look/Fades.h"

namespace carrom {

void TimerProgressBar::SetBar(eng::TimeSpan ts) {
    auto* slider = _slider.Get();
    if (!slider || _totalCount == 0) return;
    // With a total of 10 minutes and 4 left, the bar stands at 1 - 0.4 = 0.6.
    float value = 1.0f - static_cast<float>(ts.TotalMinutes()) / _totalCount;
    slider->SetValue(std::clamp(value, 0.0f, std::max(0.0f, _totalCount)));
}

void TimerProgressBar::OnFinish() {
    if (auto* slider = _slider.Get()) slider->SetValue(1);
}

void TimerImage::OnStart(eng::TimeSpan ts) {
    // The total must be stored first, because ProgressOf divides by it; a positive length then
    // starts at 1.
    _totalTimeInMs = ts.TotalMilliseconds();
    SetProgress(ProgressOf(ts));
}

float TimerImage::ProgressOf(eng::TimeSpan ts) const {
    // A countdown of no length (or less) is over from its start.
    if (_totalTimeInMs <= 0) return 0;
    return static_cast<float>(ts.TotalMilliseconds() / _totalTimeInMs);
}

void TimerImage::SetProgress(float value) {
    _progress = std::clamp(value, 0.0f, 1.0f);
    auto* image = _image.Get();
    if (!image) return;
    auto& rect = eng::RectTransform::Of(image->GetObject());
    // The width is kept. With the default range of 0 to 100, a progress of 0.25 gives a height of
    // 25.
    rect.SetSizeDelta({rect.SizeDelta().x, _heightRange.Lerp(_progress)});
}

void TimerImage::SetImageAlpha(float alpha) {
    if (auto* image = _image.Get()) ImageExtensions::SetAlpha(*image, alpha);
}

void TimerImage::SetVisible(bool value, bool animate) {
    const float target = value ? _alpha : 0.0f;
    const float start = value ? 0.0f : _alpha;
    // An earlier fade must stop first, or it would go on changing the same alpha.
    _tween.Kill();
    if (!animate) {
        SetImageAlpha(target);
        return;
    }
    eng::Ref<TimerImage> self(this);
    auto sequence = eng::Tweens::CreateSequence();
    // The starting alpha is set when the sequence runs, not when it is built, and the Ref check
    // covers a timer destroyed in between.
    sequence.AppendCallback([self, start, value] {
        if (auto* timer = self.Get()) {
            timer->SetImageAlpha(start);
            if (value) timer->SetProgress(1);
        }
    });
    sequence.Append(menu_look::FadeImage(_image, target, _duration));
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    _tween = sequence;
}

std::string TimerTextView::FormatRemaining(const std::string& format, eng::TimeSpan ts) {
    // An overrun countdown reads as zero rather than as a negative time.
    if (ts.Ticks() < 0) ts = eng::TimeSpan::Zero();
    std::string pattern = format;
    if (ts.Days() > 0) {
        // The format's hours are those within a day; a longer span shows all of its hours there.
        std::string hours = std::to_string(static_cast<long long>(ts.TotalHours()));
        // For 26 h 5 min, "{0:hh}:{0:mm}" becomes "26:{0:mm}" and then formats as 26:05. The
        // search resumes behind the inserted digits, so every occurrence is replaced.
        for (size_t at = pattern.find("{0:hh}"); at != std::string::npos;
             at = pattern.find("{0:hh}", at + hours.size()))
            pattern.replace(at, 6, hours);
    }
    return eng::text::Format(eng::text::Culture::Current(), pattern, ts);
}

void TimerTextView::UpdateText(eng::TimeSpan ts) {
    if (auto* label = _labelText.Get()) label->SetText(FormatRemaining(_format, ts));
}

void TimerTextView::OnFinish() {
    if (auto* label = _labelText.Get()) label->SetText("");
}

void TimerAudioListener::OnUpdate(eng::TimeSpan ts) {
    auto* source = _audioSource.Get();
    if (!source) return;
    // The IsPlaying check keeps later updates from restarting a sound that is still running.
    if (static_cast<float>(ts.Seconds()) <= _playAudioTimeLeftInSeconds && !source->IsPlaying()) source->Play();
}

void TimerAudioListener::Stop() {
    if (auto* source = _audioSource.Get()) source->Stop();
}

}  // namespace carrom
