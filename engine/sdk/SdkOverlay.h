#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class SceneObject;
class RectTransform;
class Text;
class Button;
}  // namespace eng

// The desktop stand-ins of the phone's services draw their own screens (advertisements, the store's
// dialog) on overlay canvases above the game, in the game's palette.
namespace eng::sdk::overlay {

inline constexpr Color Night{0.078f, 0.129f, 0.239f, 0.97f};
inline constexpr Color Panel{0.141f, 0.224f, 0.361f, 1};
inline constexpr Color Coins{0.961f, 0.773f, 0.259f, 1};
inline constexpr Color Secondary{0.722f, 0.78f, 0.867f, 1};
inline constexpr Color Danger{0.784f, 0.196f, 0.227f, 1};
inline constexpr Color Primary{0.247f, 0.682f, 0.353f, 1};
inline constexpr Color SecondaryButton{0.247f, 0.427f, 0.604f, 1};

// A screen canvas in the persistent scene (it outlives scene changes), drawn above `sortOrder`'s lower ones.
SceneObject& Canvas(const char* name, int sortOrder);
// A child stretched between the anchors.
RectTransform& Child(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax);
Text& Label(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, const std::string& value, float size,
            Color color);
// A coloured button with a caption, between the anchors.
Button& LabelledButton(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                       const std::string& caption, Color color);

}  // namespace eng::sdk::overlay
