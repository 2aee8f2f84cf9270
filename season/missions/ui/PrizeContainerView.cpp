/*
 * Draws the missions chest from one ChestContainerData: Initialize puts picture, bar, count and
 * open section in place at once, while ShowCollectButtonAsync animates the move to the full look.
 * The count text follows `_previousCount`, so a caller that changes that property through
 * PreviousCount() moves the text without touching the bar. SetParts comes before Initialize, since
 * parts that are still missing are skipped without a word. `_fullChest` holds the running
 * animation, so a fresh Initialize or the view's destruction can stop it.
 */
#include "season/missions/ui/PrizeContainerView.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace carrom {

void PrizeContainerView::SetParts(const Parts& parts) {
    _progressText = parts.progressText;
    _collectChestButton = parts.collectChestButton;
    _bronzeChest = parts.bronzeChest;
    _silverChest = parts.silverChest;
    _goldChest = parts.goldChest;
    _frame = parts.frame;
    _slider = parts.slider;
    _chestContainer = parts.chestContainer;
    _glow = parts.glow;
    // Templates set their parts after the creation hook: the wiring follows the parts.
    if (auto* button = _collectChestButton.Get())
        button->OnClick().AddListener([this] { OnCollectChestButtonClicked.Raise(); });
    _countWatch = _previousCount.SubscribeToChanges([this](const int& count) {
        if (auto* text = _progressText.Get())
            text->SetText(std::to_string(count) + "/" + std::to_string(_chestContainerData.ChestData.PointsToUnlock));
    });
}

void PrizeContainerView::OnDestroyed() {
    // The watch and the button's listener both capture `this`, so they are let go here.
    _countWatch.Dispose();
    _fullChest.Kill();
    if (auto* button = _collectChestButton.Get()) button->OnClick().RemoveAllListeners();
}

void PrizeContainerView::Initialize(const ChestContainerData& chest) {
    // Stored before the count is set, because the count's listener reads PointsToUnlock from it.
    // The forced notification matters when only the goal changes: going from 5/10 to 5/20 leaves
    // the count at 5, yet the text must be rewritten.
    _chestContainerData = chest;
    _previousCount.SetValueAndForceNotify(chest.CurrentCount);
    const int points = chest.ChestData.PointsToUnlock;
    // A goal of zero leaves the bar empty instead of dividing by it; 15 of 20 points gives 0.75.
    if (auto* slider = _slider.Get()) slider->SetValue(points > 0 ? float(chest.CurrentCount) / float(points) : 0.f);
    const bool full = points > 0 && chest.IsFull();
    SetChest(chest.ChestData.Type, full);
    SetCollectSection(full);
}

void PrizeContainerView::SetChest(const std::string& type, bool full) {
    // A pop-in still running would keep writing the position and glow set below.
    _fullChest.Kill();
    if (auto* container = _chestContainer.Get()) {
        const eng::Vec2 at = full ? EndPosition : StartPosition;
        container->GetTransform().SetLocalPosition({at.x, at.y, 0});
    }
    if (auto* glow = _glow.Get()) glow->SetColor({1, 1, 1, full ? 1.f : 0.f});
    const bool known = type == "Bronze" || type == "Silver" || type == "Gold";
    // An unknown kind shows no picture rather than the wrong one.
    if (!known) eng::EngineLog::Error("Incorrect chest type " + type);
    if (auto* chest = _bronzeChest.Get()) chest->SetActive(type == "Bronze");
    if (auto* chest = _silverChest.Get()) chest->SetActive(type == "Silver");
    if (auto* chest = _goldChest.Get()) chest->SetActive(type == "Gold");
}

void PrizeContainerView::SetCollectSection(bool isCompleted) {
    if (auto* frame = _frame.Get()) {
        frame->GetTransform().SetLocalScale(isCompleted ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0});
        frame->SetActive(isCompleted);
    }
}

eng::Task<> PrizeContainerView::ShowCollectButtonAsync(const ChestContainerData& chest) {
    auto* frame = _frame.Get();
    // Plays only when the count equals the goal: with a goal of 20, 19 and 21 both return at once.
    if (!frame || chest.ChestData.PointsToUnlock <= 0 || chest.CurrentCount != chest.ChestData.PointsToUnlock)
        co_return;
    frame->SetActive(true);
    frame->GetTransform().SetLocalScale({0, 0, 0});
    // The open section grows in as the chest steps forward and its glow lights up behind it.
    auto sequence = eng::Tweens::CreateSequence();
    // All the tweens start at time 0 and share one duration, so they run side by side.
    sequence.Insert(0, eng::Tweens::Scale(frame->GetTransform(), 1.f, FadeInDuration));
    if (auto* container = _chestContainer.Get())
        sequence.Insert(
            0, eng::Tweens::LocalMove(container->GetTransform(), {EndPosition.x, EndPosition.y, 0}, FadeInDuration));
    if (auto* glow = _glow.Get()) {
        // The tween's callbacks hold a Ref and test it on each call, as the glow can go before the
        // tween ends.
        eng::Ref<eng::Image> light(glow);
        sequence.Insert(0, eng::Tweens::To<float>([light] { return light ? light->GetColor().a : 1.f; },
                                                  [light](float a) {
                                                      if (light) light->SetColor({1, 1, 1, a});
                                                  },
                                                  1.f, FadeInDuration));
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    // Kept before the wait, so that SetChest and OnDestroyed can reach the sequence while it
    // plays.
    _fullChest = sequence;
    co_await sequence.AwaitAsync();
}

}  // namespace carrom
