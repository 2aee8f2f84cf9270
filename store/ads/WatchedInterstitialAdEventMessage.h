#pragma once

namespace carrom {

// An interstitial advertisement was closed.
struct WatchedInterstitialAdEventMessage {};

}  // namespace carrom
