#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Sprite;
}

namespace carrom {

// Turns a puck skin's name into the face sprite of the pieces and how it is drawn: skins listed as
// single models are drawn as one layer; a layered skin with a flat variant of the same sprite name is
// drawn with that flat sprite.
class PuckSkinDictionary {
public:
    struct PuckSkinInfo {
        std::shared_ptr<eng::Sprite> mainSprite;
        bool isSingle = false;
    };
    // The sprite catalogue's puck sprite of a skin name, or none.
    using PuckSpriteLookup = std::function<std::shared_ptr<eng::Sprite>(const std::string& skinName)>;

    // `singleModels`: the sprites of the skins drawn as one layer.
    PuckSkinDictionary(PuckSpriteLookup skinInfo, std::vector<std::shared_ptr<eng::Sprite>> singleModels,
                       std::vector<std::shared_ptr<eng::Sprite>> flatSprites);

    PuckSkinInfo GetPuckSkinInfo(const std::string& skinName) const;

private:
    PuckSpriteLookup _skinInfo;
    std::vector<std::shared_ptr<eng::Sprite>> _singleModels;
    std::vector<std::shared_ptr<eng::Sprite>> _flatSprites;
};

}  // namespace carrom
