#pragma once
#include "menus/look/MenuLook.h"

namespace carrom::palette {

// The game's palette (assets/art/README.md) for the shapes the match screen draws itself.
using menu_look::Rgb;

constexpr eng::Color Background = menu_look::ScreenBackground;
constexpr eng::Color Panel = Rgb(0x24395c);
constexpr eng::Color PanelRaised = Rgb(0x2f4a73);
constexpr eng::Color LightPanel = Rgb(0xf4ead2);
constexpr eng::Color Primary = Rgb(0x3fae5a);
constexpr eng::Color Secondary = Rgb(0x3f6d9a);
constexpr eng::Color Danger = Rgb(0xc8323a);
constexpr eng::Color Coins = Rgb(0xf5c542);
constexpr eng::Color TextOnDark = menu_look::TextOnDark;
constexpr eng::Color TextOnLight = menu_look::TextOnLight;
constexpr eng::Color Backdrop = menu_look::Backdrop;

}  // namespace carrom::palette
