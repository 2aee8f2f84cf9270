/*
 * Puts one stage of the season list into the state that fits the player's level, then animates the
 * change when a level is gained. Initialize sets badge, shade and marker at once; HideDelimiter
 * folds the marker away, Unlock lifts the shade and grows the badge, and ShowDelimiter opens the
 * marker. The three animations wait on their tween through PlayAsync, which turns a cancellation
 * into an ordinary return. A missing part skips its own step and raises no error.
 */
#include "season/battlepass/ui/StageController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace carrom {
namespace {

// Ends with the tween, or at once when the token is cancelled: the tween then stops where it stands.
eng::Task<> PlayAsync(eng::Tween tween, eng::CancellationToken token) {
    // Only the cancellation is swallowed; any other exception still reaches the awaiting caller.
    try {
        co_await tween.AwaitAsync(std::move(token));
    } catch (const eng::OperationCanceledException&) {
        // A close under the animation: the unlock run reads the token next.
    }
}

}  // namespace

void StageController::SetParts(const Parts& parts) {
    _levelHolder = parts.levelHolder;
    _stageLevel = parts.stageLevel;
    _freeContainer = parts.freeContainer;
    _premiumContainer = parts.premiumContainer;
    _darkPlane = parts.darkPlane;
    _delimiter = parts.delimiter;
}

// With currentLevel 4, stage 4 has a full-size badge and no shade, stage 5 a badge at 0.8 with
// shade and marker, and stage 6 the small badge and shade without the marker. Stage 0 hides its
// badge.
void StageController::Initialize(int level, int currentLevel) {
    if (auto* holder = _levelHolder.Get()) {
        holder->SetActive(level != 0);
        const float scale = currentLevel >= level ? 1.f : 0.8f;
        holder->GetTransform().SetLocalScale({scale, scale, scale});
    }
    if (auto* text = _stageLevel.Get()) text->SetText(std::to_string(level));
    if (auto* plane = _darkPlane.Get()) plane->SetActive(currentLevel < level);
    if (auto* delimiter = _delimiter.Get()) delimiter->SetActive(level == currentLevel + 1);
}

eng::Task<> StageController::HideDelimiter(eng::CancellationToken token) {
    auto* delimiter = _delimiter.Get();
    if (!delimiter) co_return;
    auto tween = eng::Tweens::ScaleY(delimiter->GetTransform(), 0.f, 0.3f);
    tween.SetLink(eng::Ref<eng::SceneObject>(delimiter));
    co_await PlayAsync(tween, std::move(token));
}

eng::Task<> StageController::Unlock(eng::CancellationToken token) {
    // The shade goes first, so a stage without a badge is uncovered too, and a cancelled token
    // cannot leave it shaded.
    if (auto* plane = _darkPlane.Get()) plane->SetActive(false);
    auto* holder = _levelHolder.Get();
    if (!holder) co_return;
    if (_unlockSound) SoundManager::Play(*_unlockSound, 1);
    // From the 0.8 that Initialize gave a locked stage; OutBack overshoots full size before
    // settling on it.
    auto tween = eng::Tweens::Scale(holder->GetTransform(), 1.f, 0.7f).SetEase(eng::Ease::OutBack);
    tween.SetLink(eng::Ref<eng::SceneObject>(holder));
    co_await PlayAsync(tween, std::move(token));
}

eng::Task<> StageController::ShowDelimiter(eng::CancellationToken token) {
    auto* delimiter = _delimiter.Get();
    if (!delimiter) co_return;
    // Width is zeroed before activation so the marker never appears at full size first. Height
    // returns to 1 because HideDelimiter shrinks it to 0.
    delimiter->GetTransform().SetLocalScale({0, 1, 1});
    delimiter->SetActive(true);
    if (_showDelimiterSound) SoundManager::Play(*_showDelimiterSound, 1);
    auto tween = eng::Tweens::ScaleX(delimiter->GetTransform(), 1.f, 0.4f);
    tween.SetLink(eng::Ref<eng::SceneObject>(delimiter));
    co_await PlayAsync(tween, std::move(token));
}

}  // namespace carrom
