#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// Plays its sound whenever its object is enabled, and stops it on disable when asked to.
class AudioTrigger final : public eng::Component {
public:
    void SetAudioModel(std::shared_ptr<const AudioModel> audioModel) { _audioModel = std::move(audioModel); }
    void SetStopOnDisable(bool stop) { _stopOnDisable = stop; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<const AudioModel> _audioModel;
    bool _stopOnDisable = false;
};

}  // namespace carrom
