/*
 * Loads and caches the menus' pictures and builds their UI elements in code. Element makes the
 * scene object, Centered anchors it to the middle of its parent, and the other builders add an
 * image, text, button or slider to it. Both kinds of button take their picture from the current
 * engine's MenuArt, so that service has to exist before they are built. The references returned
 * point to components in the scene, which the caller does not own.
 */
#include "menus/look/MenuLook.h"

#include "engine/assets/AssetCatalog.h"
#include "menus/skins/SkinArt.h"

namespace carrom::menu_look {

std::shared_ptr<eng::Sprite> MenuArt::Get(const std::string& file, float border, int width, int height) {
    // The size is part of the key, so one file can be kept at several sizes: the close picture is
    // stored as "ui/close.svg@128x0". The border is not, so a file at one size is expected to come
    // with one border.
    const std::string key = file + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = _sprites.find(key);
    if (it != _sprites.end()) return it->second;
    auto path = _engine.Service<eng::AssetCatalog>().Root() / "art" / file;
    // Sliced pictures keep their own pixels, so their borders stay in texture pixels.
    std::shared_ptr<eng::Sprite> sprite = SkinArt::LoadSprite(path, width > 0 ? width : 96, 0, height);
    if (sprite && border > 0) sprite->SetBorder({border, border, border, border});
    // A null result is stored too, so a picture that failed to load is not tried again.
    _sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<eng::Sprite> MenuArt::Button(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Get("ui/button-primary.svg", 28);
        case ButtonStyle::Secondary:
            return Get("ui/button-secondary.svg", 28);
        case ButtonStyle::Danger:
            return Get("ui/button-danger.svg", 28);
    }
    // Reached only by a value outside the enum, as the switch covers each style.
    return nullptr;
}

eng::RectTransform& Element(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                            eng::Vec2 position, eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::RectTransform& Centered(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

eng::Text& Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 eng::Color color, eng::Vec2 position, eng::Vec2 size, eng::TextAlignment alignment) {
    auto& label = Centered(parent, name, position, size).GetObject().AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // A caption lies over its whole button, so as a raycast target it would take the taps meant
    // for the button.
    label.SetRaycastTarget(false);
    return label;
}

eng::Image& Panel(eng::SceneObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                  eng::Vec2 position, eng::Vec2 size) {
    auto& image = Centered(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    // Slicing keeps the corners unstretched at any panel size, using the border that MenuArt sets
    // on the sprite. Raycasts are not switched off here as they are in Plain, since TextButton
    // puts its button on this image.
    image.SetType(eng::ImageType::Sliced);
    return image;
}

eng::Button& TextButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                        ButtonStyle style, eng::Vec2 position, eng::Vec2 size) {
    auto& image = Panel(parent, name, MenuArt::Current().Button(style), position, size);
    auto& button = image.GetObject().AddComponent<eng::Button>();
    // The caption is a child of the button's image, so it moves and hides with it.
    Label(image.GetObject(), "Caption", caption, 48, TextOnDark, {0, -2}, size);
    return button;
}

eng::Button& CloseButton(eng::SceneObject& parent, eng::Vec2 position, float size) {
    auto& image = Centered(parent, "Close", position, {size, size}).GetObject().AddComponent<eng::Image>();
    image.SetSprite(MenuArt::Current().Close());
    return image.GetObject().AddComponent<eng::Button>();
}

eng::Image& Plain(eng::SceneObject& parent, const std::string& name, eng::Color color, eng::Vec2 position,
                  eng::Vec2 size) {
    auto& image = Centered(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The track comes from Plain, so it lets touches through, and the slider sits on the track's own
// object.
eng::Slider& PiecesBar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto& track = Plain(parent, name, Rgb(0x0f1a2e), position, size);
    // Anchored from corner to corner with no extra size, so the fill takes its extent from the
    // track; the slider then controls it as its fill rectangle.
    auto& fill = Element(track.GetObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.GetObject().AddComponent<eng::Image>().SetColor(Rgb(0xf5c542));
    auto& slider = track.GetObject().AddComponent<eng::Slider>();
    slider.SetFillRect(&fill);
    // The bar only displays a value, which code sets.
    slider.SetInteractable(false);
    return slider;
}

}  // namespace carrom::menu_look
