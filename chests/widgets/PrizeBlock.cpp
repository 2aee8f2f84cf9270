/*
 * Shows a reward amount and plays its icons' flight in a sequence of its own. SetPrize decides
 * whether the block is visible, and MoveRewardAsync flies only while it is active in the
 * hierarchy. Both start from Reset, which hides the container and returns the icons to scale 0.
 */
#include "chests/widgets/PrizeBlock.h"

#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace carrom {

void PrizeBlock::Reset() {
    auto* container = _container.Get();
    if (!container) return;
    if (_startPositions.empty())
        for (auto& icon : _objectsToMove)
            _startPositions.push_back(icon ? icon->GetTransform().LocalPosition() : eng::Vec3{});
    container->SetActive(false);
    for (size_t i = 0; i < _objectsToMove.size() && i < _startPositions.size(); ++i) {
        if (!_objectsToMove[i]) continue;
        eng::Transform& icon = _objectsToMove[i]->GetTransform();
        icon.SetLocalPosition(_startPositions[i]);
        icon.SetLocalScale({0, 0, 0});
    }
}

void PrizeBlock::SetPrize(int prizeAmount) {
    if (prizeAmount > 0) {
        Reset();
        if (auto* text = _prizeAmount.Get()) {
            std::string shown = _format;
            const auto at = shown.find("{0}");
            // Replaces the first {0}, three characters long: "+{0}" with 50 becomes "+50". A
            // format without it is shown unchanged.
            if (at != std::string::npos) shown.replace(at, 3, std::to_string(prizeAmount));
            text->SetText(shown);
        }
    }
    GetObject().SetActive(prizeAmount > 0);
}

float PrizeBlock::Duration() const {
    // Counts up to the icons' arrival, without the closing shrink. Five icons give 5 * 0.08 + 0.3
    // + 1 = 1.7 s, while the last one arrives at 1.62 and has shrunk by 1.92.
    return float(_objectsToMove.size()) * IconDelay + ScaleTime + FlyTime;
}

eng::Task<> PrizeBlock::MoveRewardAsync() {
    Reset();
    if (!GetObject().ActiveInHierarchy()) co_return;
    eng::Ref<PrizeBlock> self(this);
    if (auto* container = _container.Get()) container->SetActive(true);
    auto sequence = eng::Tweens::CreateSequence();
    AudioModel sound = _collectionAudioModel;
    if (sound.Clip()) {
        sequence.InsertCallback(0, [sound] { SoundManager::Play(sound, 1); });
        sequence.InsertCallback(Duration(), [sound] { SoundManager::Stop(sound); });
    }
    // Read once at the start, so a target that moves during the flight is not followed.
    const eng::Vec3 target = _targetTransform ? _targetTransform->GetTransform().Position() : eng::Vec3{};
    for (size_t i = 0; i < _objectsToMove.size(); ++i) {
        if (!_objectsToMove[i]) continue;
        eng::Transform& icon = _objectsToMove[i]->GetTransform();
        const float t = float(i) * IconDelay;
        sequence.Insert(t, eng::Tweens::Scale(icon, 1.f, ScaleTime).SetEase(eng::Ease::OutBack));
        // Without a target the icons pop up and shrink where they are.
        if (_targetTransform) sequence.Insert(t + ScaleTime, eng::Tweens::Move(icon, target, FlyTime));
        sequence.Insert(t + ScaleTime + FlyTime, eng::Tweens::Scale(icon, 0.f, ScaleTime).SetEase(eng::Ease::OutBack));
    }
    sequence.AppendInterval(0);
    // Ties the sequence to the block's object, since its tweens work on the block's icons.
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    co_await sequence.AwaitAsync();
}

}  // namespace carrom
