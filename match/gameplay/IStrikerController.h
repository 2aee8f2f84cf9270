#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "foundation/game/StrikerParameters.h"
#include "match/table/PhysicsFramesData.h"

namespace eng {
class Sprite;
}

namespace carrom {

class PuckView;
class SliderView;
class StrikerLine;

// One side's striker as its side drives it through a turn: placed, started, aimed or moved by the
// opponent's tweens, finished and hidden.
class IStrikerController {
public:
    using ReleaseHandler = std::function<void(const PhysicsFramesData& framesData)>;

    virtual ~IStrikerController() = default;

    // The side's baseline and slider; no slider for the opponent.
    virtual void Construct(StrikerLine* strikerLine, SliderView* sliderView) = 0;
    virtual void Initialize() = 0;
    // A release by input that produced a shot, with its recording.
    virtual eng::Subscription SubscribeRelease(ReleaseHandler handler) = 0;
    // A null sprite leaves that part showing what it shows.
    virtual void SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite) = 0;
    virtual void SetData(const StrikerParameters& data) = 0;
    virtual const StrikerParameters& Data() const = 0;

    virtual eng::Task<> PlaceStrikerAsync(eng::CancellationToken ct) = 0;
    virtual void OnStartTurn(eng::CancellationToken turnCancellationToken) = 0;
    virtual void OnFinishTurn() = 0;
    virtual eng::Task<> HideAsync(eng::CancellationToken ct) = 0;

    // The opponent's visible moves: the aim turning, the striker sliding along its baseline.
    virtual eng::Tween SetAimDirectionTween(eng::Vec2 direction, float duration) = 0;
    virtual eng::Tween SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate) = 0;

    // What the board needs of the striker.
    virtual PuckView* StrikerView() = 0;
    virtual eng::Vec3 GetFreePosition(float startSliderValue) = 0;
    virtual void SetPosition(eng::Vec3 position, bool callOverlapUpdate) = 0;
};

}  // namespace carrom
