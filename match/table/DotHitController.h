#pragma once
#include "engine/core/Ref.h"
#include "match/table/HitController.h"

namespace carrom {

class PocketGravityController;

// Captures a piece that is deep enough in a pocket and moving towards (or away from) its centre rather
// than across it. The faster the piece, the more squarely it must move along that line, so a fast
// piece skims over the pocket's edge.
class DotHitController final : public HitController {
public:
    static constexpr float DefaultInsideRatio = 0.6f;
    static constexpr float DefaultMinValue = 0.03f;

    void SetInsideRatio(float insideRatio) { _insideRatio = insideRatio; }
    void SetMinValue(float minValue) { _minValue = minValue; }
    void SetGravityController(PocketGravityController& gravityController);

    bool CheckHit(PocketView& pocket, eng::Collider2D& col) override;

protected:
    void OnColliderExit(PocketView& pocket, eng::Collider2D& col) override;

private:
    float _insideRatio = DefaultInsideRatio;
    float _minValue = DefaultMinValue;
    eng::Ref<PocketGravityController> _gravityController;
};

}  // namespace carrom
