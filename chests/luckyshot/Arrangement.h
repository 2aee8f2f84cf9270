#pragma once
#include "chests/luckyshot/ZoneCircleView.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "match/table/PuckView.h"

namespace carrom {

// One lucky-shot board as laid out on its template: the gold puck that scores, the target of rings,
// and the guides of the board and the striker the layout was made with.
class Arrangement final : public eng::Component {
public:
    void SetParts(PuckView* goldPuck, TargetView* targetView, eng::SceneObject* boardSprite,
                  eng::SceneObject* strikerSprite) {
        _goldPuck = goldPuck;
        _targetView = targetView;
        _boardSprite = boardSprite;
        _strikerSprite = strikerSprite;
    }
    PuckView* GoldPuck() const { return _goldPuck.Get(); }
    carrom::TargetView* TargetView() const { return _targetView.Get(); }
    // Where the striker stands for this board: the striker guide's place.
    eng::Vec3 StrikerPosition() const {
        auto* guide = _strikerSprite.Get();
        return guide ? guide->GetTransform().Position() : GetTransform().Position();
    }
    // The guides are for laying the board out only.
    void Initialize() {
        for (auto* guide : {_boardSprite.Get(), _strikerSprite.Get()})
            if (guide) guide->SetActive(false);
    }

private:
    eng::Ref<PuckView> _goldPuck;
    eng::Ref<carrom::TargetView> _targetView;
    eng::Ref<eng::SceneObject> _boardSprite;
    eng::Ref<eng::SceneObject> _strikerSprite;
};

}  // namespace carrom
