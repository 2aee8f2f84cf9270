#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace carrom {

// The screens' shared look: the palette of assets/art/README.md and the building blocks every menu
// template is made of (panels, labels, buttons), so later screens look like the same game.
namespace menu_look {

constexpr eng::Color Rgb(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
}

inline constexpr eng::Color ScreenBackground = Rgb(0x14213d);
inline constexpr eng::Color TextOnDark = Rgb(0xffffff);
inline constexpr eng::Color TextOnDarkSecondary = Rgb(0xb8c7dd);
inline constexpr eng::Color TextOnLight = Rgb(0x1b120c);
inline constexpr eng::Color TextOnLightSecondary = Rgb(0x5a4c42);
inline constexpr eng::Color Backdrop = Rgb(0x0f1a2e, 0.7f);

enum class ButtonStyle { Primary, Secondary, Danger };

// Pictures of assets/art, drawn once per engine and kept.
class MenuArt {
public:
    explicit MenuArt(eng::Engine& engine) : _engine(engine) {}
    static MenuArt& Current() { return eng::Engine::Current().Service<MenuArt>(); }

    // A picture of the art folder drawn `width` x `height` pixels (96 square by default), with slicing
    // borders in those pixels.
    std::shared_ptr<eng::Sprite> Get(const std::string& file, float border = 0, int width = 0, int height = 0);

    std::shared_ptr<eng::Sprite> LightPanel() { return Get("ui/panel-light.svg", 32); }
    std::shared_ptr<eng::Sprite> DarkPanel() { return Get("ui/panel-dark.svg", 32); }
    std::shared_ptr<eng::Sprite> RaisedPanel() { return Get("ui/panel-raised.svg", 24); }
    std::shared_ptr<eng::Sprite> Button(ButtonStyle style);
    std::shared_ptr<eng::Sprite> Close() { return Get("ui/close.svg", 0, 128); }
    std::shared_ptr<eng::Sprite> Coins() { return Get("currency/coins.svg", 0, 128); }
    std::shared_ptr<eng::Sprite> Gems() { return Get("currency/gems.svg", 0, 128); }

private:
    eng::Engine& _engine;
    std::map<std::string, std::shared_ptr<eng::Sprite>> _sprites;
};

// A child laid out around its parent's anchors, in reference pixels.
eng::RectTransform& Element(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                            eng::Vec2 position, eng::Vec2 size);
// The same, anchored at the parent's centre.
eng::RectTransform& Centered(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size);
// A label that lets touches through; `text` is markup.
eng::Text& Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 eng::Color color, eng::Vec2 position, eng::Vec2 size,
                 eng::TextAlignment alignment = eng::TextAlignment::Center);
eng::Image& Panel(eng::SceneObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                  eng::Vec2 position, eng::Vec2 size);
// A rounded button with its caption in white.
eng::Button& TextButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                        ButtonStyle style, eng::Vec2 position, eng::Vec2 size = {300, 120});
// The round red close button.
eng::Button& CloseButton(eng::SceneObject& parent, eng::Vec2 position, float size = 96);
// A flat rectangle of one colour that lets touches through.
eng::Image& Plain(eng::SceneObject& parent, const std::string& name, eng::Color color, eng::Vec2 position,
                  eng::Vec2 size);
// A bar of pieces or points: a dark track with a coin-yellow fill, not moved by touches.
eng::Slider& PiecesBar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size);

}  // namespace menu_look
}  // namespace carrom
