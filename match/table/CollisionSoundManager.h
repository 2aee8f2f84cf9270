#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/sound/AudioModel.h"

namespace eng {
class Engine;
class Rigidbody2D;
}  // namespace eng

namespace carrom {

class PhysicsFrameRecorder;

// Records one piece-on-piece sound per contact. Every contact reaches both bodies; the first report
// records the sound and marks its own body, so the other one's report finds its partner marked and stays
// silent. The marks are cleared by the frame loop's fixed step, not by the simulated steps, so within one
// recording they only grow.
class CollisionSoundManager final : public eng::Component {
public:
    // The registered manager of the running engine, or null.
    static CollisionSoundManager* Instance();

    void SetAudioModels(std::vector<std::shared_ptr<const AudioModel>> audioModels) {
        _audioModels = std::move(audioModels);
    }
    void SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder);

    void Add(eng::Rigidbody2D& rb1, eng::Rigidbody2D& rb2);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDestroyed() override;

private:
    // One registration per engine, so runs and tests never see each other's manager.
    struct Registry {
        explicit Registry(eng::Engine&) {}
        eng::Ref<CollisionSoundManager> instance;
    };
    static Registry& CurrentRegistry();

    std::vector<std::shared_ptr<const AudioModel>> _audioModels;
    eng::Ref<PhysicsFrameRecorder> _physicsFrameRecorder;
    // The bodies that sounded since the last fixed update: a handful, so a flat list.
    std::vector<eng::InstanceId> _set;
};

}  // namespace carrom
