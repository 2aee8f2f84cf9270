/*
 * Checks a countdown frame by frame and then the listeners that display it. A Countdown pairs a
 * TimerObject with a listener that writes its calls into a list, and a frame pump moves time on in
 * fixed steps, so both the order and the frame of each call can be tested. Setup reports the start
 * at once; updates and the finish come only from later frames. The display listeners are called
 * directly with chosen times, without a timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/RectTransform.h"
#include "menus/timers/TimerListeners.h"
#include "menus/timers/TimerObject.h"

namespace carrom {
namespace {

// Writes down what it is told, in order.
class RecordingListener final : public TimerListener {
public:
    void OnStart(eng::TimeSpan ts) override { calls.push_back("start " + Seconds(ts)); }
    void OnUpdate(eng::TimeSpan ts) override { calls.push_back("update " + Seconds(ts)); }
    void OnPause() override { calls.push_back("pause"); }
    void OnFinish() override { calls.push_back("finish"); }
    // Keeps only the sign, so expected lists need not match exact remaining times: 0.25 s left
    // gives "+", exactly nothing "0", and a negative time "-".
    static std::string Seconds(eng::TimeSpan ts) {
        double s = ts.TotalSeconds();
        return s > 0 ? "+" : s < 0 ? "-" : "0";
    }
    std::vector<std::string> calls;
};

struct Countdown {
    explicit Countdown(TimerType type = TimerType::RealTime) {
        auto& object = eng::SceneObject::Create("Timer");
        timer = &object.AddComponent<TimerObject>();
        timer->SetTimerType(type);
        listener = &object.AddComponent<RecordingListener>();
        timer->AddListener(*listener);
        // Writes into the same list as the listener, so the list also shows that listeners hear of
        // the end before subscribers of the event do.
        subscription = timer->onFinish.Subscribe([this] { listener->calls.push_back("onFinish"); });
    }
    eng::Engine engine;
    // Needs the engine declared above it. One frame is 0.05 s, and the 0.06 allowed in the time
    // checks is a little more than one such frame.
    eng::FramePump pump{engine, 0.05};
    TimerObject* timer = nullptr;
    RecordingListener* listener = nullptr;
    eng::Subscription subscription;
};

TEST(TimerObject, ZeroOrNegativeLengthsFinishInTheNextFrameWithoutAnUpdate) {
    for (float length : {0.0f, -3.0f}) {
        Countdown c;
        c.timer->Setup(length);
        EXPECT_EQ(c.listener->calls, (std::vector<std::string>{length == 0 ? "start 0" : "start -"}));
        // The countdown counts as finished as soon as it is set up, yet the finish is reported
        // only by the next frame. Code that asks IsFinish can therefore know of the end before the
        // listeners do.
        EXPECT_TRUE(c.timer->IsFinish());
        c.pump.Frame();
        EXPECT_EQ(c.listener->calls,
                  (std::vector<std::string>{length == 0 ? "start 0" : "start -", "finish", "onFinish"}));
        c.pump.Frames(5);
        EXPECT_EQ(c.listener->calls.size(), 3u) << "the end is reported once";
    }
}

TEST(TimerObject, RefreshesEveryPeriodAndEndsWithAnUpdateThenTheFinish) {
    Countdown c;
    c.pump.SetDelta(0.0625);  // frames and period in exact binary fractions
    // Four frames of 0.0625 s make one period of 0.25 s. Three frames give 0.1875 s and no update,
    // the fourth brings one with 0.25 s left, and the eighth reaches both the second period and
    // the full 0.5 s.
    c.timer->SetUpdatePeriod(0.25f);
    c.timer->Setup(0.5f);
    c.pump.Frames(3);
    EXPECT_EQ(c.listener->calls, (std::vector<std::string>{"start +"})) << "no refresh before a period";
    c.pump.Frame();
    EXPECT_EQ(c.listener->calls.back(), "update +");
    c.pump.Frames(4);  // the period has passed again and the time is up in the same frame
    // The last three calls, in order: the final update shows exactly zero before the finish is
    // told, so a display ends on zero and not on the last full period.
    std::vector<std::string> tail(c.listener->calls.end() - 3, c.listener->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"update 0", "finish", "onFinish"}));
    EXPECT_FALSE(c.timer->IsActive());
}

TEST(TimerObject, GameTimeStandsStillWhilePausedAndRealTimeRunsOn) {
    Countdown game(TimerType::GameTime);
    game.timer->Setup(10);
    game.pump.Seconds(4);
    game.timer->Pause();
    EXPECT_EQ(game.listener->calls.back(), "pause");
    game.pump.Seconds(3);
    game.timer->Resume();
    // 10 s less the 4 s run; the 3 s spent paused do not count.
    EXPECT_NEAR(game.timer->CurrentTime(), 6, 0.06);

    Countdown real(TimerType::RealTime);
    real.timer->Setup(10);
    real.pump.Seconds(4);
    real.timer->Pause();
    real.pump.Seconds(3);
    real.timer->Resume();
    // Here the pause counts too: 10 less 4 less 3 leaves 3.
    EXPECT_NEAR(real.timer->CurrentTime(), 3, 0.06);

    // Ran out while paused: it stays inactive and reports no end, yet it counts as finished.
    real.timer->Pause();
    // Only 3 s were left, so 4 s of pause take it past its end.
    real.pump.Seconds(4);
    real.timer->Resume();
    EXPECT_FALSE(real.timer->IsActive());
    EXPECT_TRUE(real.timer->IsFinish());
    real.pump.Frames(3);
    EXPECT_EQ(std::count(real.listener->calls.begin(), real.listener->calls.end(), "finish"), 0);

    // Pause on a finished countdown and Resume on a running one change nothing.
    Countdown done;
    done.timer->Setup(0.1f);
    // 0.1 s is two frames long, and the third leaves room for rounding.
    done.pump.Frames(3);
    size_t told = done.listener->calls.size();
    done.timer->Pause();
    EXPECT_EQ(done.listener->calls.size(), told);
    // A finished countdown can be set up again, and the Resume that follows must not disturb the
    // new run.
    done.timer->Setup(5);
    done.timer->Resume();
    EXPECT_TRUE(done.timer->IsActive());
}

TEST(TimerObject, WaitFinishEndsWithTheTimeOrQuietlyOnCancel) {
    Countdown c;
    c.timer->Setup(0.3f);
    // Two waits on one countdown: this one can end only with the time, the other also through its
    // token.
    auto wait = c.timer->WaitFinishAsync(eng::CancellationToken::None());
    eng::CancellationTokenSource source;
    auto cancelled = c.timer->WaitFinishAsync(source.Token());
    c.pump.Frame();
    source.Cancel();
    c.pump.Frame();
    EXPECT_TRUE(cancelled.IsCompleted());
    // Cancelling completes the wait normally instead of throwing, so a caller that needs to know
    // why it ended must ask its own token or the timer.
    EXPECT_FALSE(cancelled.IsFaulted());
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(c.timer->IsActive()) << "a cancelled wait does not end the countdown";
    // Two frames, 0.1 s, have already gone, so this passes well beyond the 0.3 s set.
    c.pump.Seconds(0.4);
    EXPECT_TRUE(wait.IsCompleted());

    // Through the handle the match holds: the same countdown, and finished once its object is gone.
    TimerObjectHandle handle(*c.timer);
    handle.Setup(5);
    EXPECT_FALSE(handle.IsFinish());
    // The frame after it lets the destruction take effect before the handle is asked.
    c.timer->GetObject().Destroy();
    c.pump.Frame();
    EXPECT_TRUE(handle.IsFinish());
    // With its timer gone the handle ignores a new length and still counts as finished, so a wait
    // through it returns at once instead of hanging.
    handle.Setup(3);
    EXPECT_TRUE(handle.WaitFinishAsync(eng::CancellationToken::None()).IsCompleted());
}

TEST(TimerListeners, TextBarSoundAndImage) {
    struct Text {
        eng::TimeSpan span;
        std::string format, shown;
    } texts[] = {
        {eng::TimeSpan::FromParts(0, 2, 5, 0, 0), "{0:hh}:{0:mm}", "02:05"},
        {eng::TimeSpan::FromParts(0, 0, 0, 59, 0), "{0:hh}:{0:mm}", "00:00"},
        // A day or more shows every hour, not the hours within the day.
        {eng::TimeSpan::FromParts(1, 2, 5, 0, 0), "{0:hh}:{0:mm}", "26:05"},
        {eng::TimeSpan::FromParts(2, 0, 0, 0, 0), "{0:hh} hours and {0:mm} minutes", "48 hours and 00 minutes"},
        {eng::TimeSpan::FromSeconds(-5), "{0:hh}:{0:mm}", "00:00"},
    };
    // Seconds are dropped and not rounded up, so 59 s reads 00:00, as does a time already past.
    // One day, two hours and five minutes reads 26:05.
    for (const auto& t : texts) EXPECT_EQ(TimerTextView::FormatRemaining(t.format, t.span), t.shown) << t.shown;

    eng::Engine engine;
    auto& object = eng::SceneObject::Create("Widgets");
    auto& label = eng::SceneObject::Create("Label", &object).AddComponent<eng::Text>();
    auto& text = object.AddComponent<TimerTextView>();
    text.SetLabelText(&label);
    // The label is filled by the start itself, without waiting for the first update, and emptied
    // at the finish.
    text.OnStart(eng::TimeSpan::FromHours(3.5));
    EXPECT_EQ(label.GetText(), "03:30");
    text.OnFinish();
    EXPECT_EQ(label.GetText(), "");

    auto& slider = eng::SceneObject::Create("Slider", &object).AddComponent<eng::Slider>();
    slider.SetMaxValue(100);
    auto& bar = object.AddComponent<TimerProgressBar>();
    bar.SetSlider(&slider);
    // The total is in minutes and the bar shows the share already passed: 30 of 60 left gives 0.5
    // and none left gives 1. With 90 left the share would be negative and is held at 0. The slider
    // gets this fraction even though its maximum was set to 100.
    bar.SetTotalCount(60);
    for (auto [minutes, value] : {std::pair{30.0, 0.5f}, {90.0, 0.0f}, {0.0, 1.0f}}) {
        bar.OnUpdate(eng::TimeSpan::FromMinutes(minutes));
        EXPECT_FLOAT_EQ(slider.Value(), value) << minutes;
    }
    bar.OnUpdate(eng::TimeSpan::FromMinutes(30));
    // Finishing fills the bar whatever the last update showed, here one half.
    bar.OnFinish();
    EXPECT_FLOAT_EQ(slider.Value(), 1);

    auto& ring = eng::SceneObject::Create("Ring", &object).AddComponent<eng::Image>();
    auto& image = object.AddComponent<TimerImage>();
    image.SetImage(&ring);
    image.SetHeightRange({20, 180});
    // The start fixes the full length against which later updates are measured. With 5 of 20 s
    // left the height is 20 + 160 * 5 / 20 = 60.
    image.OnStart(eng::TimeSpan::FromSeconds(20));
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(ring.GetObject()).SizeDelta().y, 180);
    image.OnUpdate(eng::TimeSpan::FromSeconds(5));
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(ring.GetObject()).SizeDelta().y, 60);
    // No length at all: shown as run out, with no division by zero.
    image.OnStart(eng::TimeSpan::Zero());
    image.OnUpdate(eng::TimeSpan::Zero());
    EXPECT_FLOAT_EQ(image.Progress(), 0);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(ring.GetObject()).SizeDelta().y, 20);
    image.SetVisible(true, false);
    // Half opacity is the ring's fully shown state; with false as the second argument it is
    // reached at once, without a frame.
    EXPECT_FLOAT_EQ(ring.GetColor().a, 0.5f);
    image.SetVisible(false, false);
    EXPECT_FLOAT_EQ(ring.GetColor().a, 0);
    // The warning sound goes by the seconds within the minute: 0:05 and 1:03 both sound with a threshold of 5.
    auto& source = object.AddComponent<eng::AudioSource>();
    source.SetClip(eng::AudioClip::FromSamples("tick", std::vector<int16_t>(8000, 1000), 8000));
    auto& sound = object.AddComponent<TimerAudioListener>();
    sound.SetAudioSource(&source);
    sound.SetPlayAudioTimeLeftInSeconds(5);
    for (auto [seconds, plays] : {std::pair{10.0, false}, {5.0, true}, {63.0, true}, {66.0, false}}) {
        // Silences the source before each case, since a sound still playing from the one before
        // would pass for a new one.
        source.Stop();
        // Sounding depends on the seconds within the minute being at most the threshold: 63 gives
        // 3 and sounds, 66 gives 6 and does not.
        sound.OnUpdate(eng::TimeSpan::FromSeconds(seconds));
        EXPECT_EQ(source.IsPlaying(), plays) << seconds;
    }
    sound.OnPause();
    EXPECT_FALSE(source.IsPlaying());

    // Made only now because the fade is the first thing here that needs frames; it must have
    // reached half opacity within half a second.
    eng::FramePump pump(engine);
    image.SetVisible(true, true);
    pump.Seconds(0.5);
    EXPECT_NEAR(ring.GetColor().a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image.Progress(), 1) << "shown again, the ring starts full";
}

}  // namespace
}  // namespace carrom
