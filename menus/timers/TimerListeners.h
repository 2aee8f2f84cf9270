#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/extras/RangeFloat.h"
#include "menus/timers/TimerListener.h"

namespace carrom {

// A slider filling up as the time runs out, against a total in minutes.
class TimerProgressBar final : public TimerListener {
public:
    void SetSlider(eng::Slider* slider) { _slider = slider; }
    void SetTotalCount(int totalCount) { _totalCount = static_cast<float>(totalCount); }

    void OnStart(eng::TimeSpan ts) override { SetBar(ts); }
    void OnUpdate(eng::TimeSpan ts) override { SetBar(ts); }
    void OnFinish() override;

private:
    void SetBar(eng::TimeSpan ts);

    eng::Ref<eng::Slider> _slider;
    float _totalCount = 0;
};

// An image whose height shrinks from the top of its range to the bottom as the time runs out; the
// match's turn ring. A countdown of no length shows as run out, never as a division by zero.
class TimerImage final : public TimerListener {
public:
    void SetImage(eng::Image* image) { _image = image; }
    void SetHeightRange(RangeFloat range) { _heightRange = range; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    void SetDuration(float seconds) { _duration = seconds; }

    void OnStart(eng::TimeSpan ts) override;
    void OnUpdate(eng::TimeSpan ts) override { SetProgress(ProgressOf(ts)); }

    // Height = the range at `value` (clamped to 0..1).
    void SetProgress(float value);
    // Fades to the visible alpha or to 0; at once unless `animate`. Shown with animation, it starts full.
    void SetVisible(bool value, bool animate);
    float Progress() const { return _progress; }

protected:
    void OnDestroyed() override { _tween.Kill(); }

private:
    float ProgressOf(eng::TimeSpan ts) const;
    void SetImageAlpha(float alpha);

    eng::Ref<eng::Image> _image;
    RangeFloat _heightRange{0, 100};
    float _alpha = 0.5f;
    float _duration = 0.4f;
    double _totalTimeInMs = 0;
    float _progress = 1;
    eng::Tween _tween;
};

// The time left as text, by a composite format ("{0:hh}:{0:mm}" by default: hours and minutes). A span
// of a day or more shows its total hours where the format has "{0:hh}", so 26 h reads 26:05 rather
// than 02:05; once finished the label is empty.
class TimerTextView : public TimerListener {
public:
    void SetLabelText(eng::Text* text) { _labelText = text; }
    void SetFormat(std::string format) { _format = std::move(format); }

    void OnStart(eng::TimeSpan ts) override { UpdateText(ts); }
    void OnUpdate(eng::TimeSpan ts) override { UpdateText(ts); }
    void OnFinish() override;
    virtual void UpdateText(eng::TimeSpan ts);

    static std::string FormatRemaining(const std::string& format, eng::TimeSpan ts);

protected:
    eng::Ref<eng::Text> _labelText;
    std::string _format = "{0:hh}:{0:mm}";
};

// A warning sound while the seconds of the time left are at or below the threshold.
class TimerAudioListener final : public TimerListener {
public:
    void SetAudioSource(eng::AudioSource* source) { _audioSource = source; }
    void SetPlayAudioTimeLeftInSeconds(float seconds) { _playAudioTimeLeftInSeconds = seconds; }

    void OnUpdate(eng::TimeSpan ts) override;
    void OnPause() override { Stop(); }
    void OnFinish() override { Stop(); }

protected:
    void OnDestroyed() override { Stop(); }

private:
    void Stop();

    eng::Ref<eng::AudioSource> _audioSource;
    float _playAudioTimeLeftInSeconds = 5;
};

}  // namespace carrom
