#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vec4.h"
#include "engine/ui/Image.h"

namespace carrom {

// Helpers on UI images: alpha, showing a sprite or hiding the image, and the rectangles an image
// really draws into.
class ImageExtensions {
public:
    // Keeps r, g and b.
    static void SetAlpha(eng::Image& image, float alpha);
    // Sets the sprite; the image's object is shown with a sprite and hidden without one.
    static void SetSpriteOrHideIfNull(eng::Image& image, std::shared_ptr<eng::Sprite> sprite);
    // The image's rectangle narrowed to its sprite's aspect when the image keeps the aspect.
    static eng::Rect GetAspectAdjustedPixelRect(const eng::Image& image);
    // The part of the sprite's texture to show, in texture fractions 0..1; with `cropSprite` a centred
    // crop to the aspect of `pixelRect`. The image's sprite when `sprite` is null; the zero rectangle
    // when there is none.
    static eng::Rect CalculateSpriteRect(const eng::Image& image, const eng::Rect& pixelRect,
                                         const std::shared_ptr<eng::Sprite>& sprite, bool cropSprite);
    // Where a simple image draws its sprite's visible part: (x min, y min, x max, y max).
    static eng::Vec4 GetDrawingDimensions(const eng::Image& image, bool shouldPreserveAspect);
};

}  // namespace carrom
