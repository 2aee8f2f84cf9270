#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "menus/look/MenuLook.h"

namespace carrom {

// A picture of the art folder ("chests/chest_gold.svg") at its own proportions, letting touches through.
inline eng::Image& ChestPicture(eng::SceneObject& parent, const std::string& name, const std::string& art,
                                eng::Vec2 position, eng::Vec2 size) {
    auto& image = menu_look::Panel(parent, name, menu_look::MenuArt::Current().Get(art), position, size);
    image.SetType(eng::ImageType::Simple);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace carrom
