#include "season/ui/SeasonLook.h"

#include "engine/ui/Image.h"
#include "menus/look/MenuLook.h"

namespace carrom::season_look {

using menu_look::MenuArt;

std::shared_ptr<eng::Sprite> PuckSign() {
    return MenuArt::Current().Get("season/sign-puck.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> ListSign() {
    return MenuArt::Current().Get("season/sign-list.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> CompleteMark() {
    return MenuArt::Current().Get("season/mark-complete.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> Chest() {
    return MenuArt::Current().Get("season/chest.svg", 0, 192);
}

eng::Slider& Bar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto& track = menu_look::Panel(parent, name, MenuArt::Current().Get("season/bar-back.svg", 16), position, size);
    auto& area = menu_look::Element(track.GetObject(), "FillArea", {0, 0}, {1, 1}, {0, 0}, {-8, -8}).GetObject();
    auto& fill = menu_look::Element(area, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto& fillImage = fill.GetObject().AddComponent<eng::Image>();
    fillImage.SetSprite(MenuArt::Current().Get("season/bar-fill.svg", 16));
    fillImage.SetType(eng::ImageType::Sliced);
    auto& slider = track.GetObject().AddComponent<eng::Slider>();
    slider.SetFillRect(&fill);
    slider.SetInteractable(false);
    return slider;
}

eng::SceneObject& Picture(eng::SceneObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                          eng::Vec2 position, eng::Vec2 size) {
    auto& object = menu_look::Centered(parent, name, position, size).GetObject();
    auto& image = object.AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    image.SetPreserveAspect(true);
    return object;
}

}  // namespace carrom::season_look
