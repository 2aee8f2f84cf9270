/*
 * Resolves a skin name in three steps: the lookup function, the list of single models, then the
 * flat variants. A name without a sprite yields a null mainSprite with isSingle false, so callers
 * have to check the sprite.
 */
#include "match/table/PuckSkinDictionary.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace carrom {

PuckSkinDictionary::PuckSkinDictionary(PuckSpriteLookup skinInfo,
                                       std::vector<std::shared_ptr<eng::Sprite>> singleModels,
                                       std::vector<std::shared_ptr<eng::Sprite>> flatSprites)
    : _skinInfo(std::move(skinInfo)), _singleModels(std::move(singleModels)), _flatSprites(std::move(flatSprites)) {}

PuckSkinDictionary::PuckSkinInfo PuckSkinDictionary::GetPuckSkinInfo(const std::string& skinName) const {
    PuckSkinInfo info;
    info.mainSprite = _skinInfo ? _skinInfo(skinName) : nullptr;
    if (!info.mainSprite) return info;
    // This compares pointers, so the lookup must return the very sprite object that is listed; an
    // equal name is not enough.
    if (std::find(_singleModels.begin(), _singleModels.end(), info.mainSprite) != _singleModels.end()) {
        info.isSingle = true;
        return info;
    }
    const std::string& name = info.mainSprite->Name();
    auto flat = std::find_if(_flatSprites.begin(), _flatSprites.end(),
                             [&](const auto& sprite) { return sprite && sprite->Name() == name; });
    // The first flat sprite of that name wins; without one the looked-up sprite stays.
    if (flat != _flatSprites.end()) info.mainSprite = *flat;
    return info;
}

}  // namespace carrom
