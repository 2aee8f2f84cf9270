#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/game/CurrencyType.h"

namespace carrom {

// An image that shows the icon of a currency.
class CurrencyImage final : public eng::Component {
public:
    struct SpriteInfo {
        CurrencyType type = CurrencyType::Coins;
        std::shared_ptr<eng::Sprite> sprite;
    };

    void SetSprites(std::vector<SpriteInfo> sprites) { _sprites = std::move(sprites); }
    // The image set; without one, the image on the same object, looked up once.
    void SetImage(eng::Image* image) { _image = image; }

    // The sprite of the first entry of that type; the image keeps its picture for a type it has none for.
    void Setup(CurrencyType type);

private:
    std::vector<SpriteInfo> _sprites;
    eng::Ref<eng::Image> _image;
    bool _lookedUp = false;
};

}  // namespace carrom
