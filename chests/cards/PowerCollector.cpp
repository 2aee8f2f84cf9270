/*
 * Shows how far the power being unlocked has come and plays added points into its bar. Points are
 * saved before they are shown, so the animations work from snapshots taken before and after the
 * change. Count-ups that overlap wait in _line and run one at a time, and the last to leave
 * redraws the saved state. The movable variant adds slides on and off screen, where a newer slide
 * overrules an older one.
 */
#include "chests/cards/PowerCollector.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {
namespace {

float Fraction(int points, int of) {
    return of > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(of), 0.0f, 1.0f) : 0.0f;
}

// Without a slider the result is a plain delay of equal length, so the sequence around it takes
// the same time.
eng::Tween SliderTo(eng::Slider* slider, float value, float duration) {
    if (!slider) return eng::Tweens::DelayedCall(duration, [] {});
    eng::Ref<eng::Slider> ref(slider);
    return eng::Tweens::To<float>([ref] { return ref ? ref->Value() : 0.0f; },
                                  [ref](float v) {
                                      if (ref) ref->SetValueWithoutNotify(v);
                                  },
                                  value, duration)
        .SetLink(eng::Ref<eng::SceneObject>(slider->GetObject()));
}

}  // namespace

void PowerCollector::Construct(eng::Resolver& resolver) {
    _upgradeEngine = resolver.TryGet<UpgradeEngine>();
    _skinInfo = resolver.TryGet<SkinInfo>();
}

void PowerCollector::OnCreated() {
    _progressSubscription = _progress.SubscribeToChanges([this](const int& value) { SetProgress(value); });
}

// The snapshot is cleared first, so one without a power means that none is being unlocked. The
// item is copied rather than pointed to, which keeps the snapshot unchanged when the engine moves
// on.
bool PowerCollector::Read(const UpgradeEngine& upgradeEngine, Snapshot& snapshot) {
    snapshot = {};
    const StrikerInventoryItem* power = nullptr;
    if (!upgradeEngine.GetUnlockingPower(power, snapshot.rank, snapshot.points) || !power) return false;
    snapshot.power = *power;
    return true;
}

void PowerCollector::Initialize() {
    // A count-up under way ends on what is saved; reading it now would pull the counter from under it.
    Snapshot snapshot;
    if (!IsCounting() && _upgradeEngine && Read(*_upgradeEngine, snapshot)) Show(snapshot);
    GetObject().SetActive(true);
}

// A snapshot without a power leaves the previous contents in place, but the object is still
// switched on.
void PowerCollector::Initialize(const Snapshot& snapshot) {
    if (snapshot.power && !IsCounting()) Show(snapshot);
    GetObject().SetActive(true);
}

// The snapshot must hold a power, because the sprite lookup dereferences it; callers test for that
// first. Bar and counter jump to the new state without animation.
void PowerCollector::Show(const Snapshot& snapshot) {
    _unlockingPower = snapshot.power;
    _rank = snapshot.rank;
    _pieces = snapshot.points;
    _progress.SetValueAndForceNotify(_pieces);
    SetProgress(_pieces);  // also while switched off, before the counter's subscription exists
    if (auto* slider = _parts.slider.Get()) slider->SetValueWithoutNotify(Fraction(_pieces, UnlockPieces()));
    if (auto* rank = _parts.rankText.Get()) rank->SetText(std::to_string(_rank));
    if (auto* image = _parts.powerImage.Get(); image && _skinInfo)
        image->SetSprite(_skinInfo->GetPowerSprite(_unlockingPower->Skin));
}

void PowerCollector::SetProgress(int progress) {
    if (auto* text = _parts.progressText.Get())
        text->SetText(eng::text::Format(eng::text::Culture::Invariant(), "{0}/{1}", progress, UnlockPieces()));
}

// The points are saved between the two reads, so cancelling the animation does not take them back.
eng::Task<> PowerCollector::SetProggressBarAsync(int amount, eng::CancellationToken ct) {
    if (!_upgradeEngine) co_return;
    Snapshot before, after;
    Read(*_upgradeEngine, before);
    _upgradeEngine->AddPowerPoints(amount);
    Read(*_upgradeEngine, after);
    auto counted = ShowAddedPointsAsync(std::move(before), amount, std::move(after), ct);
    co_await counted;
}

// The snapshots are taken by value because this task may wait in line long after the caller's own
// copies are gone.
eng::Task<> PowerCollector::ShowAddedPointsAsync(Snapshot before, int amount, Snapshot after,
                                                 eng::CancellationToken ct) {
    // Each count-up takes a rising number. If 1 is playing when 2 arrives, 2 waits until 1 has
    // been removed from the front.
    const int turn = ++_lastTurn;
    _line.push_back(turn);
    // Leaves the line however the count-up ends: done, cancelled, or dropped with the widget. The last
    // one out shows what is saved, so the counter ends right whatever order the points came in.
    struct Leave {
        eng::Ref<PowerCollector> collector;
        int turn;
        ~Leave() {
            auto* c = collector.Get();
            if (!c) return;
            // Removed by number, not from the front, since a count-up cancelled while waiting may
            // stand behind others.
            std::erase(c->_line, turn);
            Snapshot saved;
            // Redrawing while others still wait would disturb the next count-up, so this is left
            // to the last one.
            if (c->_line.empty() && c->_upgradeEngine && Read(*c->_upgradeEngine, saved)) c->Show(saved);
        }
    } leave{eng::Ref<PowerCollector>(this), turn};
    if (_line.front() != turn) {
        // The line cannot be empty during this wait, as this turn's own number stays in it until
        // Leave runs.
        auto waited = eng::WaitUntilAsync(
            eng::LifetimeOwner(this), [this, turn] { return _line.front() == turn; }, ct);
        co_await waited;
    }
    auto counted = CountUpAsync(before, amount, after, ct);
    co_await counted;
}

// Both snapshots are references to the parameters of ShowAddedPointsAsync, which waits for this
// task and so keeps them alive.
eng::Task<> PowerCollector::CountUpAsync(const Snapshot& before, int amount, const Snapshot& after,
                                         eng::CancellationToken ct) {
    // No power was collecting these points: there is nothing to count them into.
    if (!before.power) co_return;
    Show(before);
    // Show has just set the counter to the points before. With 90 of 100 and 30 added, the bar
    // stops at 100 and the level change then shows the state after.
    const int target = std::min(_progress.Value() + amount, UnlockPieces());
    auto seq = eng::Tweens::CreateSequence();
    seq.Insert(0, SliderTo(_parts.slider.Get(), Fraction(target, UnlockPieces()), _progressBarDuration));
    seq.Insert(0, ReactiveExtension::TweenValue(_progress, target, _progressBarDuration));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
    // The field is in seconds and the delay in milliseconds.
    co_await eng::DelayAsync(_delayAfterBar * 1000.0, ct);
    // Only one completion is shown, even when the points complete several powers.
    if (target == UnlockPieces()) {
        auto changed = ChangeLevelAsync(&after, ct);
        co_await changed;
    }
}

// Passing null makes the level change read the saved state at the moment the flash covers the
// widget.
eng::Task<> PowerCollector::ChangeLevelAsync(eng::CancellationToken ct) {
    auto changed = ChangeLevelAsync(nullptr, ct);
    co_await changed;
}

// The contents are swapped between the two fades, so the jump to another power happens behind the
// flash. A snapshot without a power means nothing is left to unlock, and the completed power stays
// on display.
eng::Task<> PowerCollector::ChangeLevelAsync(const Snapshot* next, eng::CancellationToken ct) {
    eng::Ref<eng::Image> flash = _parts.whiteScreen;
    // A missing flash image is replaced by delays, so the swap still comes at the same time.
    auto fade = [flash](float alpha, float duration) {
        if (!flash) return eng::Tweens::DelayedCall(duration, [] {});
        return eng::Tweens::Fade([flash] { return flash ? flash->GetColor() : eng::Color{}; },
                                 [flash](eng::Color c) {
                                     if (flash) flash->SetColor(c);
                                 },
                                 alpha, duration)
            .SetLink(eng::Ref<eng::SceneObject>(flash->GetObject()));
    };
    eng::Tween in = fade(_alphaMax, _whiteScreenDurationIn);
    auto flashed = in.AwaitAsync(ct);
    co_await flashed;
    if (next && next->power)
        Show(*next);
    else if (!next)
        Initialize();
    eng::Tween out = fade(0, _whiteScreenDurationOut);
    // No token is passed here, so a cancel that arrives after the swap does not cut the fade-out
    // short.
    auto cleared = out.AwaitAsync();
    co_await cleared;
    co_await eng::DelayAsync(_finishDelay * 1000.0, ct);
}

// Returns true only if the widget still exists and no newer slide has begun. If a hide takes
// number 4 and a show then takes 5, the hide gets false.
eng::Task<bool> MovablePowerCollector::SlideAsync(float x, eng::Ease ease, eng::CancellationToken ct) {
    // Two tweens on the same x would pull against each other.
    _slide.Kill();
    const int slide = ++_slides;
    // The widget may be destroyed during the wait, so it is tested through this reference before
    // _slides is read.
    eng::Ref<MovablePowerCollector> self(this);
    _slide = eng::Tweens::LocalMoveX(GetTransform(), x, _moveDuration).SetEase(ease);
    auto moved = _slide.AwaitAsync(std::move(ct));
    co_await moved;
    co_return self && self->_slides == slide;
}

eng::Task<> MovablePowerCollector::SlideInAsync(eng::CancellationToken ct) {
    auto slide = SlideAsync(0, eng::Ease::OutBack, std::move(ct));
    co_await slide;
}

eng::Task<> MovablePowerCollector::ShowAsync(eng::CancellationToken ct) {
    // Always from the start, even when the last hide was cut short; while points are being counted in
    // it is on screen already and stays.
    if (!IsCounting()) eng::RectTransform::Of(GetObject()).SetAnchoredPosition({_startPosition.x, _startPosition.y});
    Initialize();
    co_await SlideInAsync(ct);
}

// For points that are already saved: it opens on the given state, where the overload without a
// snapshot would show the new total too early.
eng::Task<> MovablePowerCollector::ShowAsync(const Snapshot& snapshot, eng::CancellationToken ct) {
    if (!IsCounting()) eng::RectTransform::Of(GetObject()).SetAnchoredPosition({_startPosition.x, _startPosition.y});
    Initialize(snapshot);
    co_await SlideInAsync(ct);
}

eng::Task<> MovablePowerCollector::HideAsync(eng::CancellationToken ct) {
    // Points still waiting to be counted in keep it on screen; the last count-up's hide takes it away.
    if (IsCounting()) co_return;
    // A show started meanwhile keeps the collector on screen.
    auto slide = SlideAsync(_endPosition.x, eng::Ease::InBack, std::move(ct));
    const bool last = co_await slide;
    // Switching off rests on the slide's result, because a hide that was overtaken also gets past
    // its wait.
    if (last) GetObject().SetActive(false);
}

}  // namespace carrom
