#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ICollisionListener2D.h"
#include "framework/sound/AudioModel.h"

namespace eng {
class Collider2D;
}

namespace carrom {

class PhysicsFrameRecorder;

// A wall of the board. When a body of the filter's tag hits it, the body's velocity (already bounced by
// the physics engine) is scaled once more by the wall's bounciness, and a wall sound is recorded.
class WallCollision final : public eng::Component, public eng::ICollisionListener2D {
public:
    void SetFilterTag(std::string tag) { _filterTag = std::move(tag); }
    void SetCollisionAudios(std::vector<std::shared_ptr<const AudioModel>> audios) {
        _collisionAudios = std::move(audios);
    }
    void SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder);

    void OnCollisionBegin2D(const eng::Collision2D& collision) override;

protected:
    void OnCreated() override;

private:
    std::string _filterTag;
    std::vector<std::shared_ptr<const AudioModel>> _collisionAudios;
    eng::Ref<PhysicsFrameRecorder> _physicsFrameRecorder;
    eng::Collider2D* _collider = nullptr;
};

}  // namespace carrom
