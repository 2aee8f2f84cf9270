/*
 * Builds the basic parts of the chest screens: pictures, tinted rounded panels, labels and
 * captioned buttons. Each visible part starts as a Box, which fixes its place and size, and then
 * gets its component on the same object. Sprites are shared through weak caches, so they live only
 * as long as something outside holds them and are loaded again afterwards.
 */
#include "chests/ChestsLayout.h"

#include <exception>
#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace carrom::chestslayout {
namespace {

constexpr const char* RoundedPanelSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><rect x="2" y="2" width="92" height="92" rx="24" fill="#ffffff" stroke="#0f1a2e" stroke-width="4"/><rect x="6" y="6" width="84" height="26" rx="18" fill="#ffffff" fill-opacity="0.35"/></svg>)";

std::shared_ptr<eng::Sprite> RoundedPanel() {
    static std::weak_ptr<eng::Sprite> cached;
    if (auto sprite = cached.lock()) return sprite;
    auto sprite = eng::Sprite::Create(eng::Texture::FromSvg(RoundedPanelSvg, 0, 0, "chests/panel"));
    // The outline's corner curve ends 26 units in (2 of offset plus 24 of radius), so a border of
    // 28 keeps it out of the stretched middle at any panel size.
    sprite->SetBorder({28, 28, 28, 28});
    cached = sprite;
    return sprite;
}

}  // namespace

std::shared_ptr<eng::Sprite> LoadArt(const std::string& fileName);

std::shared_ptr<eng::Sprite> Art(const std::string& fileName) {
    // One texture per picture for as long as something shows it.
    static std::map<std::string, std::weak_ptr<eng::Sprite>> loaded;
    if (auto sprite = loaded[fileName].lock()) return sprite;
    auto sprite = LoadArt(fileName);
    // A failed load stores an empty pointer, which never locks, so the next request tries the file
    // again and logs again.
    loaded[fileName] = sprite;
    return sprite;
}

std::shared_ptr<eng::Sprite> LoadArt(const std::string& fileName) {
    auto file = eng::Engine::Current().Service<eng::AssetCatalog>().Root() / "art" / "chests" / fileName;
    try {
        // A missing picture can show up as an empty texture or as an exception; both end in a
        // warning and a null sprite, so the screen is still built.
        if (auto texture = eng::Texture::FromFile(file)) return eng::Sprite::Create(texture);
    } catch (const std::exception& e) {
        eng::EngineLog::Warning("The chests are drawn without " + fileName + ": " + e.what());
        return nullptr;
    }
    eng::EngineLog::Warning("The chests are drawn without " + fileName);
    return nullptr;
}

eng::RectTransform& Box(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = eng::RectTransform::Of(object);
    // With both anchors on one point the size delta is the real size, whatever the parent
    // measures.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Image& Picture(eng::SceneObject& parent, const std::string& name, const std::string& art, eng::Vec2 position,
                    eng::Vec2 size) {
    auto& image = Box(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    image.SetSprite(Art(art));
    image.SetPreserveAspect(true);
    // Pictures let touches through, so one laid over a button does not swallow its presses.
    image.SetRaycastTarget(false);
    return image;
}

eng::Image& Panel(eng::SceneObject& parent, const std::string& name, eng::Color color, eng::Vec2 position,
                  eng::Vec2 size) {
    auto& image = Box(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    image.SetSprite(RoundedPanel());
    image.SetType(eng::ImageType::Sliced);
    image.SetColor(color);
    return image;
}

eng::Text& Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 eng::Color color, eng::Vec2 position, eng::Vec2 size) {
    auto& label = Box(parent, name, position, size).GetObject().AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(eng::TextAlignment::Center);
    label.SetRaycastTarget(false);
    return label;
}

eng::Button& ButtonWithCaption(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                               eng::Color color, eng::Vec2 position, eng::Vec2 size) {
    auto& image = Panel(parent, name, color, position, size);
    auto& button = image.GetObject().AddComponent<eng::Button>();
    // The caption takes its size from the button's height: a button 100 high gets a font size of
    // 40.
    Label(image.GetObject(), "Caption", caption, size.y * 0.4f, TextOnDark, {0, 0}, size);
    return button;
}

}  // namespace carrom::chestslayout
