#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"

namespace carrom {

// One skin of the catalogue: its name (the string the save and the configuration use) and its picture.
class SkinModel {
public:
    SkinModel() = default;
    SkinModel(std::string name, std::shared_ptr<eng::Sprite> sprite)
        : _name(std::move(name)), _sprite(std::move(sprite)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<eng::Sprite>& Sprite() const { return _sprite; }
    // Keeps the picture and gives it the name too.
    void SetSprite(std::shared_ptr<eng::Sprite> sprite, const std::string& name) {
        _sprite = std::move(sprite);
        if (_sprite) _sprite->SetName(name);
    }

private:
    std::string _name;
    std::shared_ptr<eng::Sprite> _sprite;
};

}  // namespace carrom
