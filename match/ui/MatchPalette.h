#pragma once
#include "engine/core/Math.h"

namespace carrom::palette {

// The game's palette (assets/art/README.md), for the shapes the match screen draws itself.
constexpr eng::Color Rgb(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr eng::Color Background = Rgb(0x14213d);
constexpr eng::Color Panel = Rgb(0x24395c);
constexpr eng::Color PanelRaised = Rgb(0x2f4a73);
constexpr eng::Color LightPanel = Rgb(0xf4ead2);
constexpr eng::Color Primary = Rgb(0x3fae5a);
constexpr eng::Color Secondary = Rgb(0x3f6d9a);
constexpr eng::Color Danger = Rgb(0xc8323a);
constexpr eng::Color Coins = Rgb(0xf5c542);
constexpr eng::Color TextOnDark = Rgb(0xffffff);
constexpr eng::Color TextOnDarkSecondary = Rgb(0xb8c7dd);
constexpr eng::Color TextOnLight = Rgb(0x1b120c);
constexpr eng::Color TextOnLightSecondary = Rgb(0x5a4c42);
constexpr eng::Color Backdrop = Rgb(0x0f1a2e, 0.6f);

}  // namespace carrom::palette
