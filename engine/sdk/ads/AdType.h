/*
 * Defines the three kinds of advertisement and a compile-time lookup for their names, which gives
 * an empty string for any other value.
 */
#pragma once
#include <string_view>

namespace eng::sdk {

enum class AdType { Banner, Interstitial, RewardedVideo };

constexpr std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::RewardedVideo:
            return "RewardedVideo";
    }
    return "";
}

}  // namespace eng::sdk
