#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener2D.h"
#include "engine/reactive/Event.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
}  // namespace eng

namespace carrom {

// One of the table's four pockets: a circular trigger that tells who enters and leaves it.
class PocketView final : public eng::Component, public eng::ICollisionListener2D {
public:
    using TriggerDelegate = eng::Event<PocketView&, eng::Collider2D&>;

    TriggerDelegate OnColliderEnter;
    TriggerDelegate OnColliderExit;

    float Radius() const;

    void OnTriggerEnter2D(const eng::Collision2D& collision) override;
    void OnTriggerExit2D(const eng::Collision2D& collision) override;

protected:
    void OnCreated() override;

private:
    eng::CircleCollider2D* _circleCollider = nullptr;
};

}  // namespace carrom
