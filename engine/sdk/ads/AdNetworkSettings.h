#pragma once
#include <string>

namespace eng::sdk {

// One kind of advertisement on the desktop network: whether a request is filled, how long a load takes,
// how long the house advertisement runs and what it says.
struct AdUnitSettings {
    bool fill = true;
    int loadDelayMs = 500;
    // A request that was not filled is tried again after this long; 0 asks no more.
    int retryDelayMs = 30000;
    double lengthSeconds = 5;
    // The show is accepted and then reported failed, as when a network's player breaks down.
    bool failShowAfterAccept = false;
    std::string headline = "Carrom Club";
    std::string body = "Play with friends every day";

    template <class V>
    void Fields(V& v) {
        v("fill", fill);
        v("loadDelayMs", loadDelayMs);
        v("retryDelayMs", retryDelayMs);
        v("lengthSeconds", lengthSeconds);
        v("failShowAfterAccept", failShowAfterAccept);
        v("headline", headline);
        v("body", body);
    }
};

struct AdNetworkSettings {
    AdUnitSettings banner{true, 500, 30000, 0, false, "Carrom Club", "New strikers in the shop"};
    AdUnitSettings interstitial;
    AdUnitSettings rewardedVideo{true, 500, 30000, 5, false, "Carrom Club", "Watch to the end for your reward"};
    int rewardAmount = 1;
    std::string rewardCurrency = "reward";
    // Keys that the network answers to; empty takes any.
    std::string appKey;

    template <class V>
    void Fields(V& v) {
        v("banner", banner);
        v("interstitial", interstitial);
        v("rewardedVideo", rewardedVideo);
        v("rewardAmount", rewardAmount);
        v("rewardCurrency", rewardCurrency);
        v("appKey", appKey);
    }
};

}  // namespace eng::sdk
