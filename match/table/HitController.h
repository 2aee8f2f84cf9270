#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"

namespace eng {
class Collider2D;
}

namespace carrom {

class PhysicsFrameRecorder;
class PocketView;
class TableController;

// The pocket capture: keeps the colliders now inside a pocket's trigger, and before every simulated step
// asks the concrete rule whether each of them falls in. A captured body is taken out of play (inactive,
// on the hit layer) and its capture recorded.
class HitController : public eng::Component {
public:
    static constexpr float DefaultPocketRadius = 0.45f;

    struct PocketColliderPair {
        PocketColliderPair(PocketView& pocket, eng::Collider2D& collider);
        eng::Ref<PocketView> Pocket;
        eng::Ref<eng::Collider2D> Collider;
    };

    void SetPocketRadius(float radius) { _pocketRadius = radius; }
    float PocketRadius() const { return _pocketRadius; }
    void SetHitLayer(int layer) { _hitLayer = layer; }
    int HitLayer() const { return _hitLayer; }
    void SetTableController(TableController& tableController);
    void SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder);
    const std::vector<PocketColliderPair>& ActiveColliders() const { return _activeColliders; }

    // One step of the capture; run by the recorder before each physics step.
    void ManualFixedUpdate();

    virtual bool CheckHit(PocketView& pocket, eng::Collider2D& col) = 0;

    bool IsColliding(float distance, float puckRadius) const { return distance <= _pocketRadius + puckRadius; }
    bool IsInsidePocketOverlap(float distance, float puckRadius) const {
        return distance <= _pocketRadius - puckRadius;
    }
    bool IsPuckCenterInside(float distance) const { return distance <= _pocketRadius; }
    static bool IsPuckCenterInside(float distance, float pocketRadius) { return distance <= pocketRadius; }

protected:
    virtual void OnColliderEnter(PocketView& /*pocket*/, eng::Collider2D& /*col*/) {}
    virtual void OnColliderExit(PocketView& /*pocket*/, eng::Collider2D& /*col*/) {}
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void ApplyHit(eng::Collider2D& other);

    float _pocketRadius = DefaultPocketRadius;
    int _hitLayer = 0;
    eng::Ref<TableController> _tableController;
    eng::Ref<PhysicsFrameRecorder> _physicsFrameRecorder;
    std::vector<PocketColliderPair> _activeColliders;

private:
    void Pocket_OnColliderEnter(PocketView& pocket, eng::Collider2D& other);
    void Pocket_OnColliderExit(PocketView& pocket, eng::Collider2D& other);
    void RemoveFirstPairOf(const eng::Collider2D& collider);

    std::vector<eng::Subscription> _subscriptions;
};

}  // namespace carrom
