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

bool PowerCollector::Read(const UpgradeEngine& upgradeEngine, Snapshot& snapshot) {
    snapshot = {};
    return upgradeEngine.GetUnlockingPower(snapshot.power, snapshot.rank, snapshot.points) && snapshot.power;
}

void PowerCollector::Initialize() {
    Snapshot snapshot;
    if (_upgradeEngine && Read(*_upgradeEngine, snapshot)) Show(snapshot);
    GetObject().SetActive(true);
}

void PowerCollector::Initialize(const Snapshot& snapshot) {
    if (snapshot.power) Show(snapshot);
    GetObject().SetActive(true);
}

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

eng::Task<> PowerCollector::SetProggressBarAsync(int amount, eng::CancellationToken ct) {
    if (_upgradeEngine) _upgradeEngine->AddPowerPoints(amount);
    co_await ShowAddedPointsAsync(amount, ct);
}

eng::Task<> PowerCollector::ShowAddedPointsAsync(int amount, eng::CancellationToken ct) {
    if (!_unlockingPower) co_return;
    const int target = std::min(_progress.Value() + amount, UnlockPieces());
    auto seq = eng::Tweens::CreateSequence();
    seq.Insert(0, SliderTo(_parts.slider.Get(), Fraction(target, UnlockPieces()), _progressBarDuration));
    seq.Insert(0, ReactiveExtension::TweenValue(_progress, target, _progressBarDuration));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
    co_await eng::DelayAsync(_delayAfterBar * 1000.0, ct);
    // Only one completion is shown, even when the points complete several powers.
    if (target == UnlockPieces()) co_await ChangeLevelAsync(ct);
}

eng::Task<> PowerCollector::ChangeLevelAsync(eng::CancellationToken ct) {
    eng::Ref<eng::Image> flash = _parts.whiteScreen;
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
    Initialize();
    eng::Tween out = fade(0, _whiteScreenDurationOut);
    auto cleared = out.AwaitAsync();
    co_await cleared;
    co_await eng::DelayAsync(_finishDelay * 1000.0, ct);
}

eng::Task<bool> MovablePowerCollector::SlideAsync(float x, eng::Ease ease, eng::CancellationToken ct) {
    _slide.Kill();
    const int slide = ++_slides;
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
    // Always from the start, even when the last hide was cut short.
    eng::RectTransform::Of(GetObject()).SetAnchoredPosition({_startPosition.x, _startPosition.y});
    Initialize();
    co_await SlideInAsync(ct);
}

eng::Task<> MovablePowerCollector::ShowAsync(const Snapshot& snapshot, eng::CancellationToken ct) {
    eng::RectTransform::Of(GetObject()).SetAnchoredPosition({_startPosition.x, _startPosition.y});
    Initialize(snapshot);
    co_await SlideInAsync(ct);
}

eng::Task<> MovablePowerCollector::HideAsync(eng::CancellationToken ct) {
    // A show started meanwhile keeps the collector on screen.
    auto slide = SlideAsync(_endPosition.x, eng::Ease::InBack, std::move(ct));
    if (co_await slide) GetObject().SetActive(false);
}

}  // namespace carrom
