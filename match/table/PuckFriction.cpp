/*
 * Finds the body beside this component and takes one step's friction off its native body, doing
 * nothing while either is absent.
 */
#include "match/table/PuckFriction.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace carrom {

void PuckFriction::OnCreated() {
    _rigidbody = GetObject().GetComponent<eng::Rigidbody2D>();
}

eng::Rigidbody2D* PuckFriction::Body() {
    if (!_rigidbody) _rigidbody = GetObject().GetComponent<eng::Rigidbody2D>();
    return _rigidbody;
}

void PuckFriction::ManualUpdate() {
    eng::Rigidbody2D* rigidbody = Body();
    // With the default friction one step takes off 0.5 x 0.098 = 0.049.
    if (b2Body* body = rigidbody ? rigidbody->LiveNativeBody() : nullptr) Slow(*body, StepDrop());
}

}  // namespace carrom
