/*
 * Joins the striker interface used by a side's controller to the concrete striker component,
 * holding only a reference to it and a set of fallback parameters. Construct comes before
 * Initialize, as PlayerController calls them, and the turn calls follow.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "match/gameplay/IStrikerController.h"

namespace carrom {

class StrikerController;

// A side's striker component as its side drives it. Once the component is gone the turn's calls do
// nothing and its waits end at once.
class StrikerControllerAdapter final : public IStrikerController {
public:
    explicit StrikerControllerAdapter(eng::Ref<StrikerController> striker);

    void Construct(StrikerLine* strikerLine, SliderView* sliderView) override;
    void Initialize() override;
    eng::Subscription SubscribeRelease(ReleaseHandler handler) override;
    void SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite) override;
    void SetData(const StrikerParameters& data) override;
    // Yields default parameters once the striker is gone, so the values alone do not reveal its
    // absence.
    const StrikerParameters& Data() const override;

    eng::Task<> PlaceStrikerAsync(eng::CancellationToken ct) override;
    void OnStartTurn(eng::CancellationToken turnCancellationToken) override;
    void OnFinishTurn() override;
    eng::Task<> HideAsync(eng::CancellationToken ct) override;

    eng::Tween SetAimDirectionTween(eng::Vec2 direction, float duration) override;
    eng::Tween SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate) override;

    PuckView* StrikerView() override;
    eng::Vec3 GetFreePosition(float startSliderValue) override;
    void SetPosition(eng::Vec3 position, bool callOverlapUpdate) override;

private:
    // Gives the live striker or throws std::logic_error, for calls that have no sensible fallback.
    StrikerController& Require() const;

    eng::Ref<StrikerController> _striker;
    // Never written after construction; Data() hands it out by reference, so it must live as long
    // as the adapter.
    StrikerParameters _noData;
};

}  // namespace carrom
