#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdType.h"

namespace eng::sdk {

// What an advertisement network reports. Every callback may come on a thread of the network's own, never
// from inside a call into the network; a listener that touches game state hands its work to the main
// thread. Empty callbacks are skipped.
struct AdNetworkListener {
    std::function<void(std::vector<std::string> errors)> initialized;
    std::function<void(AdType)> loaded;
    std::function<void(AdType, std::string error)> loadFailed;
    std::function<void(AdType)> shown;
    std::function<void(AdType, std::string error)> showFailed;
    std::function<void(AdType)> clicked;
    std::function<void(AdType)> expired;
    // `finished` tells whether a rewarded video ran to its end; false for the other kinds closed early.
    std::function<void(AdType, bool finished)> closed;
    // A rewarded video ran to its end: the reward the network's settings name.
    std::function<void(int amount, std::string currency)> rewarded;
};

// The operations the game needs of an advertisement network. Calls come from the main thread.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Replaces the listener; after the call returns the old one is never called again.
    virtual void SetListener(AdNetworkListener listener) = 0;
    // Starts loading the given kinds; reports `initialized` once.
    virtual void Initialize(std::string appKey, std::vector<AdType> types) = 0;
    // Videos play silently while the device's call sound is muted.
    virtual void SetMuteVideoWhenCallMuted(bool mute) = 0;
    virtual bool IsLoaded(AdType type) const = 0;
    // Loaded, or one is on its way: being loaded, or on screen (the next one is loaded once it closes).
    // False once a load has failed, until the network asks again.
    virtual bool IsExpected(AdType type) const = 0;
    // Whether the show started; a started show reports `shown` (and later `closed`) or `showFailed`.
    virtual bool Show(AdType type) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace eng::sdk
