/*
 * Rescales the velocity of a tagged body that hits the wall and passes a randomly picked wall
 * sound to the recorder, so the sound is recorded rather than played here. The collider is looked
 * up once, at creation.
 */
#include "match/table/WallCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/extras/ListExtension.h"
#include "match/table/PhysicsFrameRecorder.h"

namespace carrom {

void WallCollision::OnCreated() {
    _collider = GetObject().GetComponent<eng::Collider2D>();
}

void WallCollision::OnCollisionBegin2D(const eng::Collision2D& collision) {
    if (collision.otherTag != _filterTag) return;
    // With a bounciness of 0.8, a body that arrives here at speed 5 leaves at 4; without a body or
    // collider the sound is still recorded.
    if (eng::Rigidbody2D* body = collision.otherBody.Get(); body && _collider)
        body->SetVelocity(body->Velocity() * _collider->Bounciness());
    if (_collisionAudios.empty() || !_physicsFrameRecorder) return;
    if (auto audio = ListExtension::GetRandom(_collisionAudios)) _physicsFrameRecorder->AddAudioEvent(*audio);
}

void WallCollision::SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder) {
    _physicsFrameRecorder = recorder;
}

}  // namespace carrom
