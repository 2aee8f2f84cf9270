#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// The music of a scene, started when the scene's object comes to life.
class SceneMusic final : public eng::Component {
public:
    void SetMusic(std::shared_ptr<const AudioModel> music) { _music = std::move(music); }

protected:
    void OnCreated() override;

private:
    std::shared_ptr<const AudioModel> _music;
};

}  // namespace carrom
