/*
 * Stateless arithmetic on the channels of a colour, each method building its result from its
 * arguments alone.
 */
#include "framework/extras/ColorExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace carrom {
namespace {

int Byte(float channel) {
    // Rounds to nearest rather than truncating: 0.5 becomes 127.5, then 128, which ToHex prints as
    // 80.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

eng::Color ColorExtensions::GrayScale(eng::Color color, float percent) {
    float p = std::clamp(percent, 0.0f, 1.0f);
    // The weights add up to 1, so a colour that is already grey keeps its value.
    float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {color.r + p * (grey - color.r), color.g + p * (grey - color.g), color.b + p * (grey - color.b), color.a};
}

eng::Color ColorExtensions::DarkOut(eng::Color color, float scaleFactor) {
    return {color.r * scaleFactor, color.g * scaleFactor, color.b * scaleFactor, color.a};
}

std::string ColorExtensions::ToHex(eng::Color color) {
    // Nine characters and the terminating zero fill this exactly.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    return text;
}

eng::Color ColorExtensions::SetAlpha(eng::Color color, float newAlpha) {
    return {color.r, color.g, color.b, newAlpha};
}

eng::Color ColorExtensions::PreAlphaBlend(eng::Color color, eng::Color destColor) {
    // The share both colours cover, counted once. Half-opaque white over opaque black: k is 0.5,
    // alpha 1, and each channel (0.5 + 0 - 0) / 1 = 0.5.
    float k = color.a * destColor.a;
    float alpha = color.a + destColor.a - k;
    if (alpha == 0) return {0, 0, 0, 0};
    auto channel = [&](float source, float dest) { return (source * color.a + dest * destColor.a - dest * k) / alpha; };
    return {channel(color.r, destColor.r), channel(color.g, destColor.g), channel(color.b, destColor.b), alpha};
}

}  // namespace carrom
