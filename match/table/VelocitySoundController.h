#pragma once
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

struct PuckPhysicsData;

// The sliding sound of the replay: started when a piece gets going, stopped when it slows down.
class VelocitySoundController final : public eng::Component {
public:
    static constexpr float DefaultMinSqrVelocity = 0.1f;

    void SetMinSqrVelocity(float minSqrVelocity) { _minSqrVelocity = minSqrVelocity; }
    void SetSlideAudioModel(std::shared_ptr<const AudioModel> audioModel) { _slideAudioModel = std::move(audioModel); }

    void ManualUpdate(const PuckPhysicsData& puckPhysicsData);

private:
    float _minSqrVelocity = DefaultMinSqrVelocity;
    std::shared_ptr<const AudioModel> _slideAudioModel;
    std::unordered_set<std::string> _activeAudioSet;
};

}  // namespace carrom
