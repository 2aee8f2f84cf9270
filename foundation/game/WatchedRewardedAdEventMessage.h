#pragma once

namespace carrom {

// A rewarded video was watched to its end. Missions count it as a game event.
struct WatchedRewardedAdEventMessage {};

}  // namespace carrom
