/*
 * Forwards a contact that begins with a matching object to the collision sound manager, as the
 * pair of this body and the other one. The contact is dropped when the manager or either body is
 * absent.
 */
#include "match/table/CollisionSoundTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/CollisionSoundManager.h"

namespace carrom {

eng::Rigidbody2D* CollisionSoundTrigger::Rigidbody() {
    if (!_rigidbody) _rigidbody = GetObject().GetComponent<eng::Rigidbody2D>();
    return _rigidbody;
}

void CollisionSoundTrigger::OnCollisionBegin2D(const eng::Collision2D& collision) {
    if (collision.otherTag != _tagFilter) return;
    // Looked up once: the scene's manager stays the same until it is destroyed.
    CollisionSoundManager* manager = _manager.Get();
    // A failed lookup leaves the reference empty, so the next matching contact tries again.
    if (!manager) {
        manager = CollisionSoundManager::Instance();
        _manager = manager;
    }
    eng::Rigidbody2D* own = Rigidbody();
    eng::Rigidbody2D* other = collision.otherBody.Get();
    if (!manager || !own || !other) return;
    manager->Add(*own, *other);
}

}  // namespace carrom
