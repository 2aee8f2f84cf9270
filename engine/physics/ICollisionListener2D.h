#pragma once
#include "engine/physics/Collision2D.h"

namespace eng {

// Implemented by components that want the contacts of their object's colliders. The world delivers
// them after each step (never inside the physics engine), to every active and enabled component of
// the object that implements this, in component order.
class ICollisionListener2D {
public:
    virtual ~ICollisionListener2D() = default;
    virtual void OnCollisionBegin2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionEnd2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace eng
