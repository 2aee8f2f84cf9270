#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {

// The sprite catalogue as the game ships it: every skin's picture from assets/art/skins, under the
// names the save and the configuration use.
class SkinArt {
public:
    // Pictures are drawn at twice their 100-unit box and keep one world unit per box, so pieces
    // match the table's art and stay sharp on the screen.
    static constexpr int RasterSize = 200;

    // The catalogue over an art folder (assets/art); a picture that cannot be read is left out (and
    // logged), so its name falls back as any unknown name does.
    static std::shared_ptr<SkinInfo> Load(const std::filesystem::path& artFolder);
    // One picture drawn `size` pixels wide and `height` high (0: square), or none (logged); with
    // `pixelsPerUnit` 0 the engine's default.
    static std::shared_ptr<eng::Sprite> LoadSprite(const std::filesystem::path& file, int size = RasterSize,
                                                   float pixelsPerUnit = 0, int height = 0);
};

}  // namespace carrom
