/*
 * Plays the two faces of a chest card and the turn between them. ShowAsync picks one of four
 * animations from the card's size and IsExtra; a watched video later reaches TurnExtraToReward,
 * which clears IsExtra and starts the turn for that size. The show methods leave the hidden reward
 * face edge-on and inactive, and the turns rely on that starting pose. The base reward and turn
 * animations never report the card idle themselves, so an override that adds steps after them has
 * to raise OnAnimation(false) at its end.
 */
#include "chests/cards/RewardCard.h"

#include "chests/ChestTweens.h"
#include "engine/di/Resolver.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace carrom {
namespace {

// A face turned 90 degrees about the vertical axis shows only its edge, so swapping faces at that
// angle is not noticeable.
constexpr eng::Vec3 EdgeOn{0, 90, 0};
constexpr eng::Vec3 FaceOn{0, 0, 0};

void SetActive(eng::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetScale(eng::SceneObject* object, float scale) {
    if (object) object->GetTransform().SetLocalScale({scale, scale, scale});
}

void SetRotation(eng::SceneObject* object, eng::Vec3 euler) {
    if (object) object->GetTransform().SetLocalEulerAngles(euler);
}

// A tween that grows or shrinks a part that may be missing from a card's layout.
eng::Tween ScaleTo(eng::SceneObject* object, float scale, float duration, eng::Ease ease) {
    // A missing part still takes up the full duration, so awaiting callers and sequences keep the
    // same timing with or without it.
    if (!object) return eng::Tweens::DelayedCall(duration, [] {});
    return eng::Tweens::Scale(object->GetTransform(), scale, duration).SetEase(ease);
}

eng::Tween RotateTo(eng::SceneObject* object, eng::Vec3 euler, float duration) {
    if (!object) return eng::Tweens::DelayedCall(duration, [] {});
    return eng::Tweens::LocalRotate(object->GetTransform(), euler, duration);
}

eng::Tween LocalYTo(eng::SceneObject* object, float y, float duration) {
    if (!object) return eng::Tweens::DelayedCall(duration, [] {});
    return eng::Tweens::LocalMoveY(object->GetTransform(), y, duration);
}

}  // namespace

void RewardCard::Construct(eng::Resolver& resolver) {
    _adsService = resolver.Get<IAdsService>();
}

void RewardCard::PlaySound(const AudioModel& audioModel) {
    if (audioModel.Clip()) SoundManager::Play(audioModel, 1);
}

void RewardCard::OnCreated() {
    if (View && View->WatchAdButton())
        _watchAdListener = View->WatchAdButton()->OnClick().AddListener([this] { OnWatchAdButtonListener(); });
}

// The click listener captures this, so it must not stay on the button once the card is gone.
void RewardCard::OnDestroyed() {
    if (View && View->WatchAdButton()) View->WatchAdButton()->OnClick().RemoveAllListeners();
}

eng::Task<> RewardCard::ShowAsync(eng::CancellationToken ct, bool isSmallCard) {
    IsSmallCard = isSmallCard;
    // The object is activated and the card reported busy before any face animation starts.
    GetObject().SetActive(true);
    OnAnimation(true);
    if (isSmallCard) {
        if (IsExtra)
            co_await ShowSmallExtraAsync(ct);
        else
            co_await ShowSmallRewardAsync(ct);
    } else {
        if (IsExtra)
            co_await ShowLargeExtraAsync(ct);
        else
            co_await ShowLargeRewardAsync(ct);
    }
}

// A summary card rises into place on one face while it fades in.
eng::Task<> RewardCard::ShowSmallFaceAsync(eng::SceneObject* face, float fadeDuration, eng::CancellationToken ct) {
    // Alpha goes to 0 before the face is activated, so the card does not appear at full opacity
    // ahead of its fade.
    if (auto* group = View->CanvasGroup()) group->SetAlpha(0);
    if (face) {
        face->GetTransform().SetLocalPosition({0, -20, 0});
        face->SetActive(true);
    }
    PlaySound(_smallCardAudioModel);
    auto seq = eng::Tweens::CreateSequence();
    seq.Insert(0, FadeGroup(View->CanvasGroup(), 1, fadeDuration).SetEase(eng::Ease::OutQuint));
    // The face starts at y -20, shoots up to 100 in the first 0.2 s, then settles at 0 over the
    // next 0.8 s, one second in all.
    seq.Insert(0, LocalYTo(face, 100, 0.2f));
    seq.Insert(0.2f, LocalYTo(face, 0, 0.8f).SetEase(eng::Ease::OutBack));
    // Linking the sequence to the card's object ties its life to that object.
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
}

eng::Task<> RewardCard::ShowSmallRewardAsync(eng::CancellationToken ct) {
    SetActive(View->ExtraContainer(), false);
    return ShowSmallFaceAsync(View->RewardContainer(), 0.2f, std::move(ct));
}

eng::Task<> RewardCard::ShowSmallExtraAsync(eng::CancellationToken ct) {
    // The reward face waits edge-on, so a later turn can swing it from 90 degrees to 0.
    SetRotation(View->RewardContainer(), EdgeOn);
    SetActive(View->RewardContainer(), false);
    return ShowSmallFaceAsync(View->ExtraContainer(), 0.3f, std::move(ct));
}

eng::Task<> RewardCard::ShowLargeRewardAsync(eng::CancellationToken) {
    OnAnimation(true);
    PlaySound(_bigCardAudioModel);
    SetActive(View->ExtraContainer(), false);
    SetRotation(View->RewardContainer(), FaceOn);
    SetActive(View->RewardContainer(), true);
    // The description starts at scale 0 and grows only after the card's own show animation, if it
    // has one, has finished.
    SetScale(View->RewardDescriptionContainer(), 0);
    if (auto show = _showAnimation) co_await show->AnimateAsync();
    co_await ScaleTo(View->RewardDescriptionContainer(), 1, 0.4f, eng::Ease::OutBack).AwaitAsync();
}

eng::Task<> RewardCard::ShowLargeExtraAsync(eng::CancellationToken) {
    OnAnimation(true);
    PlaySound(_bigCardAudioModel);
    SetRotation(View->ExtraContainer(), FaceOn);
    SetScale(View->ExtraDescriptionContainer(), 0);
    SetActive(View->ExtraContainer(), true);
    SetRotation(View->RewardContainer(), EdgeOn);
    SetScale(View->RewardDescriptionContainer(), 0);
    SetActive(View->RewardContainer(), false);
    if (auto show = _showAnimation) co_await show->AnimateAsync();
    co_await ScaleTo(View->ExtraDescriptionContainer(), 1, 0.4f, eng::Ease::OutBack).AwaitAsync();
    // An extra face has nothing to credit yet, so the card is idle as soon as its description is
    // out.
    OnAnimation(false);
}

eng::Task<> RewardCard::TurnExtraToRewardSmallAsync(eng::CancellationToken ct) {
    OnAnimation(true);
    // The callbacks hold a checked reference and a copy of the sound, so neither needs the card
    // itself when it fires.
    eng::Ref<eng::SceneObject> reward(View->RewardContainer());
    AudioModel turn = _turnCardAudioModel;
    auto seq = eng::Tweens::CreateSequence();
    seq.InsertCallback(0, [reward] {
        if (reward) reward->SetActive(true);
    });
    seq.InsertCallback(0, [turn] { PlaySound(turn); });
    seq.Insert(0, RotateTo(View->ExtraContainer(), EdgeOn, 0.2f));
    // The extra face turns away from 0 to 0.2 s and the reward face comes round from 0.18 to 0.48
    // s; the 0.02 s overlap hides the moment when both are edge-on.
    seq.Insert(0.18f, RotateTo(View->RewardContainer(), FaceOn, 0.3f));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
}

eng::Task<> RewardCard::TurnExtraToRewardBigAsync(eng::CancellationToken ct) {
    OnAnimation(true);
    eng::Ref<eng::SceneObject> reward(View->RewardContainer());
    AudioModel turn = _turnCardAudioModel;
    auto seq = eng::Tweens::CreateSequence();
    seq.InsertCallback(0, [reward] {
        if (reward) reward->SetActive(true);
    });
    // The large turn runs in stages: the extra description shrinks until 0.4 s, the extra face
    // turns away until 0.6 s, the reward face comes round from 0.58 to 0.88 s, and its description
    // grows until 1.28 s.
    seq.Insert(0, ScaleTo(View->ExtraDescriptionContainer(), 0, 0.4f, eng::Ease::InBack));
    seq.InsertCallback(0.4f, [turn] { PlaySound(turn); });
    seq.Insert(0.4f, RotateTo(View->ExtraContainer(), EdgeOn, 0.2f));
    seq.Insert(0.58f, RotateTo(View->RewardContainer(), FaceOn, 0.3f));
    seq.Insert(0.88f, ScaleTo(View->RewardDescriptionContainer(), 1, 0.4f, eng::Ease::OutBack));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    co_await seq.AwaitAsync(ct);
}

eng::Task<> RewardCard::HideAsync() {
    GetObject().SetActive(false);
    co_return;
}

void RewardCard::OnWatchAdButtonListener() {
    if (!_adsService) return;
    // The video can outlast the card, so the callback holds a reference it can test instead of a
    // bare this.
    eng::Ref<RewardCard> self(this);
    _adsService->ShowRewarded(
        [self] {
            if (self) self->TurnExtraToReward();
        },
        nullptr);
}

void RewardCard::TurnExtraToReward() {
    // One video pays one entry: a second reward for the same face (a double tap, a late callback) finds
    // the card already turned.
    if (!IsExtra || (VideoPaid && *VideoPaid)) return;
    // Both flags change before the turn is started, so a second call is already refused while the
    // animation runs. Without a VideoPaid flag, IsExtra alone does this.
    IsExtra = false;
    if (VideoPaid) *VideoPaid = true;
    if (IsSmallCard) {
        eng::Forget(TurnExtraToRewardSmallAsync({}));
        return;
    }
    // The summary copy is shown later through ShowAsync, which reads IsExtra; clearing it here
    // makes the copy open on its reward face.
    if (auto small = SmallCard) small->IsExtra = false;
    eng::Forget(TurnExtraToRewardBigAsync({}));
}

}  // namespace carrom
