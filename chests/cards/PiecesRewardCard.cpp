/*
 * Drives the parts of a reveal that puck and striker cards have in common, from a credit that is
 * already saved. TakeCredit supplies the record, the progress methods move bar and counter
 * together, and CollectPowerPointsAsync plays the unlock reward into the popup's collector. View
 * parts and collector may be missing, and each step then skips its work or keeps its timing
 * without them.
 */
#include "chests/cards/PiecesRewardCard.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {
namespace {

constexpr eng::Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color White{1, 1, 1, 1};

// A target of zero gives an empty bar instead of a division by zero, and 30 of 20 is held at 1.
float Fraction(int value, int of) {
    return of > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(of), 0.0f, 1.0f) : 0.0f;
}

std::string Formatted(const std::string& format, auto... values) {
    return eng::text::Format(eng::text::Culture::Invariant(), format, values...);
}

void Write(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// The lookups are optional here. Without item rules _credits stays null and TakeCredit returns an
// empty record.
void PiecesRewardCard::Construct(eng::Resolver& resolver) {
    RewardCard::Construct(resolver);
    _skinInfo = resolver.TryGet<SkinInfo>();
    _upgradeEngine = resolver.TryGet<UpgradeEngine>();
    _credits = PieceCredits::Create(resolver);
}

void PiecesRewardCard::OnCreated() {
    RewardCard::OnCreated();
    _progressSubscription = _progress.SubscribeToChanges([this](const int& value) { SetProgressText(value); });
}

// The description is the skin's key for these entries; the coin and gem targets and the amount are
// not used.
void PiecesRewardCard::Initialize(const std::string& description, const ChestRewardItem& chestItem,
                                  eng::Ref<eng::SceneObject>, eng::Ref<eng::SceneObject>,
                                  MovablePowerCollector* powerCollector, int) {
    _skin = description;
    SetChestItem(chestItem);
    _powerCollector = powerCollector;
    IsExtra = chestItem.IsExtra;
}

// An entry that is already credited is returned as it stands, which keeps its pieces from being
// saved twice. A new credit is stored on the card, so later calls find it.
PieceCredit PiecesRewardCard::TakeCredit() {
    if (GivenCredit().credited) return GivenCredit();
    if (!_credits) return {};
    PieceCredit credit = Credit(*_credits);
    SetPieceCredit(credit);
    return credit;
}

void PiecesRewardCard::CollectInstantly() {
    if (IsExtra) return;
    PieceCredit credit = TakeCredit();
    if (credit.repeatedPieces > 0) OnExtraCoins(credit.repeatedPieces, false);
}

// Runs on each change of the counter, so the progress sound repeats as the number climbs.
void PiecesRewardCard::SetProgressText(int value) {
    PlaySound(ItemProgressAudioModel());
    Write(View ? View->ProgressText() : nullptr, Formatted("{0}/{1}", value, _progressTarget));
}

// The target is set before the value because the counter's handler prints both. The forced
// notification matters when just the target differs, as in going from 5/10 to 5/20.
void PiecesRewardCard::SetInitialProgress(int value, int target) {
    _progressTarget = target;
    _progress.SetValueAndForceNotify(value);
    // Written here too: a card set up while switched off has no subscription yet.
    Write(View ? View->ProgressText() : nullptr, Formatted("{0}/{1}", value, target));
    if (auto* slider = View ? View->Slider() : nullptr) slider->SetValueWithoutNotify(Fraction(value, target));
}

// Takes the new total, not the pieces added. A total of 55 for a target of 50 stops at 50/50 with
// a full bar; the surplus is not shown here.
eng::Task<> PiecesRewardCard::SetProgressBarAsync(int value, int target, eng::CancellationToken ct) {
    _progressTarget = target;
    const int shown = std::min(value, target);
    auto seq = eng::Tweens::CreateSequence();
    if (auto* slider = View ? View->Slider() : nullptr) {
        // The callbacks hold a reference they can test, so a slider destroyed during the tween is
        // skipped.
        eng::Ref<eng::Slider> ref(slider);
        seq.Insert(0, eng::Tweens::To<float>([ref] { return ref ? ref->Value() : 0.0f; },
                                             [ref](float v) {
                                                 if (ref) ref->SetValueWithoutNotify(v);
                                             },
                                             Fraction(shown, target), _progressBarDuration));
    }
    seq.Insert(0, ReactiveExtension::TweenValue(_progress, shown, _progressBarDuration));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
}

// Returns at once without a prize or a target to fly to, so the count-up that follows is not held
// up.
eng::Task<> PiecesRewardCard::FlyPowerPointsAsync(eng::CancellationToken ct) {
    auto prize = _powerPrize;
    auto* target = _powerCollector ? _powerCollector->TargetTransform() : nullptr;
    if (!prize || !target) co_return;
    auto seq = eng::Tweens::CreateSequence();
    seq.Pause();
    prize->MoveReward(seq, target->GetTransform());
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    seq.Play();
    co_await seq.AwaitAsync(ct);
}

// The collector opens on the state before the credit, since the engine already includes the points
// and would give the end of the animation away. The credit is held by reference across the waits,
// so the caller must keep it alive until this task ends.
eng::Task<> PiecesRewardCard::CollectPowerPointsAsync(const PieceCredit& credit, eng::CancellationToken ct) {
    if (credit.powerPoints <= 0 || !_powerCollector) co_return;
    co_await _powerCollector->ShowAsync(credit.powerBefore, ct);
    co_await FlyPowerPointsAsync(ct);
    // Built before it is awaited: the snapshots are copied into it outside the co_await.
    auto counted = _powerCollector->ShowAddedPointsAsync(credit.powerBefore, credit.powerPoints, credit.powerAfter, ct);
    co_await counted;
    co_await _powerCollector->HideAsync(ct);
}

void PiecesRewardCard::SetBackground(bool owned) {
    if (auto* background = View ? View->Background() : nullptr) background->SetColor(owned ? White : Grey);
}

eng::Task<> PiecesRewardCard::BackgroundToWhiteAsync(eng::CancellationToken ct) {
    auto* background = View ? View->Background() : nullptr;
    if (!background) co_return;
    eng::Ref<eng::Image> ref(background);
    // Taken once, so the blend runs from a fixed start: from a grey of 0.5, half way through gives
    // 0.75.
    const eng::Color from = background->GetColor();
    // Built before it is awaited: g++ 12 destroys the captures of temporaries in a co_await twice.
    eng::Tween whiten = eng::Tweens::To<float>([] { return 0.0f; },
                                               [ref, from](float t) {
                                                   if (ref) ref->SetColor(eng::Color::Lerp(from, White, t));
                                               },
                                               1.0f, _scaleDuration);
    // Tied to the background's own object, the one thing this tween changes.
    whiten.SetLink(eng::Ref<eng::SceneObject>(background->GetObject()));
    auto whitened = whiten.AwaitAsync(std::move(ct));
    co_await whitened;
}

// A missing object gives an empty delay of the same length, so code that waits for the tween keeps
// its rhythm.
eng::Tween PiecesRewardCard::ScaleTween(eng::SceneObject* object, float scale, eng::Ease ease) const {
    if (!object) return eng::Tweens::DelayedCall(_scaleDuration, [] {});
    return eng::Tweens::Scale(object->GetTransform(), scale, _scaleDuration).SetEase(ease);
}

eng::Task<> PiecesRewardCard::ScaleAsync(eng::SceneObject* object, float scale, eng::Ease ease,
                                         eng::CancellationToken ct) {
    co_await ScaleTween(object, scale, ease).AwaitAsync(ct);
}

void PiecesRewardCard::SetPowerPointsText(int points) {
    Write(View ? View->PowerPointsText() : nullptr, Formatted("+{0}", points));
}

void PiecesRewardCard::SetAmountText(int amount) {
    Write(View ? View->AmountText() : nullptr, Formatted("x{0}", amount));
}

void PiecesRewardCard::SetDescription(const std::string& title, const std::string& rarity) {
    Write(View ? View->DescriptionText() : nullptr, Formatted(_descriptionFormat, title, rarity));
}

void PiecesRewardCard::Show(eng::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void PiecesRewardCard::SetScale(eng::SceneObject* object, float scale) {
    if (object) object->GetTransform().SetLocalScale({scale, scale, scale});
}

// Null when the view or its slider is missing; Show and SetScale both accept that.
eng::SceneObject* PiecesRewardCard::SliderObject() const {
    auto* slider = View ? View->Slider() : nullptr;
    return slider ? &slider->GetObject() : nullptr;
}

}  // namespace carrom
