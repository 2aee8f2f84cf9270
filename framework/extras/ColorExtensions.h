#pragma once
#include <string>

#include "engine/core/Math.h"

namespace carrom {

// Colour arithmetic for views; every result is a new colour with channels from 0 to 1.
class ColorExtensions {
public:
    // Moves r, g and b towards the colour's luminance by `percent` (clamped to 0..1); alpha stays.
    static eng::Color GrayScale(eng::Color color, float percent);
    // r, g and b times `scaleFactor`; alpha stays.
    static eng::Color DarkOut(eng::Color color, float scaleFactor);
    // "#RRGGBBAA" in upper case, each channel clamped to 0..1 and rounded from 0..255.
    static std::string ToHex(eng::Color color);
    static eng::Color SetAlpha(eng::Color color, float newAlpha);
    // `color` laid over `destColor`. Two fully transparent colours give transparent black rather than
    // channels divided by a zero alpha.
    static eng::Color PreAlphaBlend(eng::Color color, eng::Color destColor);
};

}  // namespace carrom
