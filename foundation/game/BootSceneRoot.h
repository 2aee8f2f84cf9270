#pragma once
#include <memory>
#include <utility>

#include "engine/tasks/Task.h"
#include "framework/scene/SceneRoot.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// The first scene's work: greets the player with the jingle.
class BootSceneRoot final : public SceneRoot {
public:
    BootSceneRoot() = default;

    // Set by the scene's builder; without one the scene stays silent.
    void SetJingle(std::shared_ptr<const AudioModel> jingle) { _jingle = std::move(jingle); }
    const std::shared_ptr<const AudioModel>& Jingle() const { return _jingle; }

protected:
    eng::Task<> StartAsync() override;

private:
    std::shared_ptr<const AudioModel> _jingle;
};

}  // namespace carrom
