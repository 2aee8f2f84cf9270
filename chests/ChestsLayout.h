#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace carrom::chestslayout {

// The chest screens' pictures, from art/chests; none (logged) when a file is missing.
std::shared_ptr<eng::Sprite> Art(const std::string& fileName);

// A rectangle centred on its parent's centre, offset by `position`.
eng::RectTransform& Box(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size);
eng::Image& Picture(eng::SceneObject& parent, const std::string& name, const std::string& art, eng::Vec2 position,
                    eng::Vec2 size);
eng::Image& Panel(eng::SceneObject& parent, const std::string& name, eng::Color color, eng::Vec2 position,
                  eng::Vec2 size);
eng::Text& Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 eng::Color color, eng::Vec2 position, eng::Vec2 size);
// A rounded button with its caption in a child named "Caption".
eng::Button& ButtonWithCaption(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                               eng::Color color, eng::Vec2 position, eng::Vec2 size);

// The palette.
inline constexpr eng::Color TextOnDark{1, 1, 1, 1};
inline constexpr eng::Color TextOnLight{0x1b / 255.0f, 0x12 / 255.0f, 0x0c / 255.0f, 1};
inline constexpr eng::Color PanelColor{0x24 / 255.0f, 0x39 / 255.0f, 0x5c / 255.0f, 1};
inline constexpr eng::Color LightPanel{0xf4 / 255.0f, 0xea / 255.0f, 0xd2 / 255.0f, 1};
inline constexpr eng::Color PrimaryButton{0x3f / 255.0f, 0xae / 255.0f, 0x5a / 255.0f, 1};
inline constexpr eng::Color SecondaryButton{0x3f / 255.0f, 0x6d / 255.0f, 0x9a / 255.0f, 1};
inline constexpr eng::Color GemsColor{0x3e / 255.0f, 0xc1 / 255.0f, 0xd3 / 255.0f, 1};
inline constexpr eng::Color Backdrop{0x14 / 255.0f, 0x21 / 255.0f, 0x3d / 255.0f, 0.92f};

}  // namespace carrom::chestslayout
