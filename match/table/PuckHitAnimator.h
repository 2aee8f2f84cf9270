#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

class PhysicsFramePlayer;
class PuckView;

// A piece reported captured during a replay sinks into its pocket: it shrinks and darkens, with a
// falling sound. It stays so until it is reset.
class PuckHitAnimator final : public eng::Component {
public:
    static constexpr float DefaultScale = 0.8f;
    static constexpr float DefaultDuration = 0.5f;
    static constexpr float ShadeAlpha = 0.5f;

    void SetScale(float scale) { _scale = scale; }
    void SetDuration(float duration) { _duration = duration; }
    void SetAudioModels(std::vector<std::shared_ptr<const AudioModel>> audioModels) {
        _audioModels = std::move(audioModels);
    }
    void SetPhysicsFramePlayer(PhysicsFramePlayer& player);

    eng::Sequence FallAnimation(PuckView& view);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    float _scale = DefaultScale;
    float _duration = DefaultDuration;
    std::vector<std::shared_ptr<const AudioModel>> _audioModels;
    eng::Ref<PhysicsFramePlayer> _physicsFramePlayer;
    eng::Subscription _subscription;
};

}  // namespace carrom
