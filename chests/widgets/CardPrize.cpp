/*
 * Builds the flight of reward icons as tweens in a sequence owned by the caller. Reset puts the
 * icons back at scale 0 and hides the widget; MoveReward calls it first, so the same widget can
 * fly again.
 */
#include "chests/widgets/CardPrize.h"

#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace carrom {

void CardPrize::Reset() {
    if (_container) {
        // Taken once, before any flight has moved the icons. A missing icon still adds an entry,
        // which keeps both lists aligned by index.
        if (_startPositions.empty()) {
            for (auto& icon : _objectsToMove)
                _startPositions.push_back(icon ? icon->GetTransform().LocalPosition() : eng::Vec3{});
        }
        for (size_t i = 0; i < _objectsToMove.size() && i < _startPositions.size(); ++i) {
            if (!_objectsToMove[i]) continue;
            eng::Transform& icon = _objectsToMove[i]->GetTransform();
            icon.SetLocalPosition(_startPositions[i]);
            icon.SetLocalScale({0, 0, 0});
        }
    }
    GetObject().SetActive(false);
}

void CardPrize::Initialize() {
    Reset();
}

void CardPrize::Initialize(const eng::Transform& start) {
    GetTransform().SetPosition(start.Position());
    Reset();
}

float CardPrize::Duration() const {
    // Five icons with the default times give 5 * 0.03 + 0.8 + 0.25 = 1.2 s. The last one starts at
    // 0.12 and lands at 1.17, just before the widget is hidden.
    return static_cast<float>(_objectsToMove.size()) * _delay + _moveDuration + _scaleDuration;
}

void CardPrize::MoveReward(eng::Sequence& seq, const eng::Transform& targetTransform) {
    Reset();
    // The caller's sequence may outlive this widget, so its callbacks test a Ref.
    eng::Ref<eng::SceneObject> self(GetObject());
    AudioModel sound = _collectionAudioModel;
    seq.InsertCallback(0, [sound] {
        if (sound.Clip()) SoundManager::Play(sound, 1);
    });
    seq.InsertCallback(0, [self] {
        if (self) self->SetActive(true);
    });
    eng::Vec3 target = targetTransform.Position();
    eng::Vec3 origin = _container ? _container->GetTransform().Position() : GetTransform().Position();
    for (size_t i = 0; i < _objectsToMove.size(); ++i) {
        if (!_objectsToMove[i]) continue;
        eng::Transform& icon = _objectsToMove[i]->GetTransform();
        float start = static_cast<float>(i) * _delay;
        // Keeps the icon's offset from the group: one 10 units right of the origin first flies to
        // 10 units right of the target, then closes in on it.
        eng::Vec3 spread = icon.Position() - origin + target;
        seq.Insert(start, eng::Tweens::Scale(icon, 1.0f, _scaleDuration).SetEase(eng::Ease::OutBack));
        seq.Insert(start, eng::Tweens::Move(icon, spread, _moveDuration));
        seq.Insert(start + _moveDuration, eng::Tweens::Move(icon, target, _scaleDuration).SetEase(eng::Ease::InCirc));
    }
    seq.InsertCallback(Duration(), [self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace carrom
