/*
 * Picks the icon for a currency by a linear search of its sprite list.
 */
#include "menus/currency/CurrencyImage.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void CurrencyImage::Setup(CurrencyType type) {
    if (!_image && !_lookedUp) {
        // Marked before the lookup, so a missing image is searched for only once.
        _lookedUp = true;
        _image = GetObject().GetComponent<eng::Image>();
    }
    eng::Image* image = _image.Get();
    if (!image) return;
    for (const auto& info : _sprites)
        if (info.type == type) {
            image->SetSprite(info.sprite);
            return;
        }
}

}  // namespace carrom
