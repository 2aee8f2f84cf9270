#pragma once

namespace carrom {

// The missions popup collects the reward of a slot.
struct CollectMissionRewardMessage {
    int Index = 0;
};

}  // namespace carrom
