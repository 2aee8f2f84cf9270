#pragma once

namespace carrom {

// An interstitial advertisement was closed. Missions count it as a game event.
struct WatchedInterstitialAdEventMessage {};

}  // namespace carrom
