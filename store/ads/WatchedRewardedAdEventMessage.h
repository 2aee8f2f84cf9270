#pragma once

namespace carrom {

// A rewarded video was watched to its end.
struct WatchedRewardedAdEventMessage {};

}  // namespace carrom
