#pragma once
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace carrom {

// The sprite catalogue's pictures by skin name; none for a name it does not hold.
class ISkinInfo {
public:
    virtual ~ISkinInfo() = default;

    virtual std::shared_ptr<eng::Sprite> GetPuckSprite(const std::string& spriteName) const = 0;
    virtual std::shared_ptr<eng::Sprite> GetStrikerSprite(const std::string& spriteName) const = 0;
    virtual std::shared_ptr<eng::Sprite> GetPowerSprite(const std::string& spriteName) const = 0;
};

}  // namespace carrom
