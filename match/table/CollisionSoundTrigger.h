#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ICollisionListener2D.h"

namespace eng {
class Rigidbody2D;
}

namespace carrom {

class CollisionSoundManager;

// On a piece's body: a contact that begins with an object of the filter's tag asks the scene's
// collision sound manager for a sound.
class CollisionSoundTrigger final : public eng::Component, public eng::ICollisionListener2D {
public:
    const std::string& TagFilter() const { return _tagFilter; }
    void SetTagFilter(std::string tag) { _tagFilter = std::move(tag); }
    eng::Rigidbody2D* Rigidbody();

    void OnCollisionBegin2D(const eng::Collision2D& collision) override;

private:
    std::string _tagFilter;
    eng::Rigidbody2D* _rigidbody = nullptr;
    eng::Ref<CollisionSoundManager> _manager;
};

}  // namespace carrom
