#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "match/gameplay/ITimerObject.h"

namespace carrom {

// The turn's countdown on the game clock. The turn rings it is given drain from the top as the time
// runs out; a countdown of no length shows as run out (and divides by nothing).
class GameTimeCountdown final : public eng::Component, public ITimerObject {
public:
    void AddRing(eng::Image& ring);

    void Setup(float seconds) override;
    void Pause() override;
    bool IsFinish() const override;
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override;
    // 1 at the start, 0 once run out.
    float Progress() const;

protected:
    void OnUpdate() override;

private:
    std::vector<eng::Ref<eng::Image>> _rings;
    double _seconds = 0;
    double _endTime = 0;
    double _pausedLeft = -1;
};

}  // namespace carrom
