#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// An amount of one reward with icons that fly to a target (a balance, a chest) as it is collected.
// The icons' start places are taken once, in their container, so a window that is resized between two
// collections still sends them off from the block.
class PrizeBlock final : public eng::Component {
public:
    // Editor values. Borrowed: the text, the container of the icons and the icons, parts of the scene.
    void SetPrizeAmountText(eng::Text* text) { _prizeAmount = text; }
    void SetFormat(std::string format) { _format = std::move(format); }
    void SetTargetTransform(eng::Transform* target) {
        _targetTransform = target ? eng::Ref<eng::SceneObject>(&target->GetObject()) : eng::Ref<eng::SceneObject>();
    }
    void SetContainer(eng::SceneObject* container) { _container = container; }
    void SetObjectsToMove(std::vector<eng::Ref<eng::SceneObject>> objects) { _objectsToMove = std::move(objects); }
    void SetCollectionAudioModel(AudioModel audioModel) { _collectionAudioModel = std::move(audioModel); }

    // Shows a positive amount in the format; hides the block otherwise, its text left as it was.
    void SetPrize(int prizeAmount);
    // The icons' flight to the target; at once when the block is hidden.
    eng::Task<> MoveRewardAsync();

    // How long the flight of the current icons lasts.
    float Duration() const;
    eng::SceneObject* Container() const { return _container.Get(); }

    static constexpr float IconDelay = 0.08f;
    static constexpr float ScaleTime = 0.3f;
    static constexpr float FlyTime = 1.f;

private:
    void Reset();

    eng::Ref<eng::Text> _prizeAmount;
    std::string _format = "{0}";
    eng::Ref<eng::SceneObject> _targetTransform;
    eng::Ref<eng::SceneObject> _container;
    std::vector<eng::Ref<eng::SceneObject>> _objectsToMove;
    AudioModel _collectionAudioModel;
    std::vector<eng::Vec3> _startPositions;
};

}  // namespace carrom
