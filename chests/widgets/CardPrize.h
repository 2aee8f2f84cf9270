#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// A group of reward icons (coins, gems, power points) that pop up and fly into a target such as a
// balance counter. The fly-in goes into the caller's sequence, so the caller can run its counter in
// step with it.
class CardPrize final : public eng::Component {
public:
    // Editor values.
    void SetContainer(eng::Ref<eng::SceneObject> container) { _container = container; }
    void SetObjectsToMove(std::vector<eng::Ref<eng::SceneObject>> objects) { _objectsToMove = std::move(objects); }
    void SetCollectionAudioModel(AudioModel audioModel) { _collectionAudioModel = std::move(audioModel); }
    void SetDurations(float scaleDuration, float moveDuration, float delay) {
        _scaleDuration = scaleDuration;
        _moveDuration = moveDuration;
        _delay = delay;
    }

    // Icons back to scale 0 at their places; the widget hidden.
    void Initialize();
    // The same after moving the widget onto `start`'s world position.
    void Initialize(const eng::Transform& start);
    // Inserts the fly-in toward `targetTransform` into `seq`, which the caller plays and awaits.
    void MoveReward(eng::Sequence& seq, const eng::Transform& targetTransform);

    // How long the fly-in of the current icons lasts.
    float Duration() const;

private:
    void Reset();

    eng::Ref<eng::SceneObject> _container;
    std::vector<eng::Ref<eng::SceneObject>> _objectsToMove;
    float _scaleDuration = 0.25f;
    float _moveDuration = 0.8f;
    float _delay = 0.03f;
    AudioModel _collectionAudioModel;
    // Local positions, taken at the first reset: moving the widget keeps them valid.
    std::vector<eng::Vec3> _startPositions;
};

}  // namespace carrom
