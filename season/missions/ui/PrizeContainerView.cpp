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
    // Templates set their parts after the creation hook: the wiring follows the parts.
    if (auto* button = _collectChestButton.Get())
        button->OnClick().AddListener([this] { OnCollectChestButtonClicked.Raise(); });
    _countWatch = _previousCount.SubscribeToChanges([this](const int& count) {
        if (auto* text = _progressText.Get())
            text->SetText(std::to_string(count) + "/" + std::to_string(_chestContainerData.ChestData.PointsToUnlock));
    });
}

void PrizeContainerView::OnDestroyed() {
    _countWatch.Dispose();
    if (auto* button = _collectChestButton.Get()) button->OnClick().RemoveAllListeners();
}

void PrizeContainerView::Initialize(const ChestContainerData& chest) {
    _chestContainerData = chest;
    _previousCount.SetValueAndForceNotify(chest.CurrentCount);
    const int points = chest.ChestData.PointsToUnlock;
    if (auto* slider = _slider.Get()) slider->SetValue(points > 0 ? float(chest.CurrentCount) / float(points) : 0.f);
    SetChest(chest.ChestData.Type);
    SetCollectSection(points > 0 && chest.IsFull());
}

void PrizeContainerView::SetChest(const std::string& type) {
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
    if (!frame || chest.ChestData.PointsToUnlock <= 0 || chest.CurrentCount != chest.ChestData.PointsToUnlock)
        co_return;
    frame->SetActive(true);
    frame->GetTransform().SetLocalScale({0, 0, 0});
    auto grow = eng::Tweens::Scale(frame->GetTransform(), 1.f, FadeInDuration);
    grow.SetLink(eng::Ref<eng::SceneObject>(frame));
    co_await grow.AwaitAsync();
}

}  // namespace carrom
