#pragma once
#include <string>

#include "season/missions/ui/TimerTextAdaptiveView.h"

namespace carrom {

// The season's countdown: when it runs out it says the season has ended instead of going blank.
class BattlePassTimerTextView final : public TimerTextAdaptiveView {
public:
    static constexpr const char* EndText = "Season ended";

    void OnFinish() override;
};

}  // namespace carrom
