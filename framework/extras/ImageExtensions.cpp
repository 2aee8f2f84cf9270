/*
 * Sets an image's alpha and sprite, and computes rectangles for drawing. The rectangle methods
 * only read the image. Two work in the image's own space and fit the sprite's aspect inside the
 * pixel-adjusted rectangle, sharing out the spare room by the pivot; CalculateSpriteRect works in
 * texture pixels instead and ends in fractions of the texture.
 */
#include "framework/extras/ImageExtensions.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace carrom {

void ImageExtensions::SetAlpha(eng::Image& image, float alpha) {
    image.SetAlpha(alpha);
}

void ImageExtensions::SetSpriteOrHideIfNull(eng::Image& image, std::shared_ptr<eng::Sprite> sprite) {
    // Read before the move below, which leaves the pointer empty.
    bool shown = sprite != nullptr;
    image.SetSprite(std::move(sprite));
    image.GetObject().SetActive(shown);
}

eng::Rect ImageExtensions::GetAspectAdjustedPixelRect(const eng::Image& image) {
    eng::Rect r = image.GetPixelAdjustedRect();
    const auto& sprite = image.GetSprite();
    if (!image.PreserveAspect() || !sprite) return r;
    const eng::Rect& s = sprite->TextureRect();
    eng::Vec2 pivot = image.GetRectTransform().Pivot();
    // The rectangle is narrower than the sprite, so width decides. A 100 by 100 rectangle with a
    // 200 by 100 sprite gets height 50, and a pivot of 0.5 moves y up by 25.
    if (r.width / r.height < s.width / s.height) {
        float oldHeight = r.height;
        r.height = r.width / s.width * s.height;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        float oldWidth = r.width;
        r.width = r.height / s.height * s.width;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

eng::Rect ImageExtensions::CalculateSpriteRect(const eng::Image& image, const eng::Rect& pixelRect,
                                               const std::shared_ptr<eng::Sprite>& sprite, bool cropSprite) {
    const std::shared_ptr<eng::Sprite>& shown = sprite ? sprite : image.GetSprite();
    if (!shown || !shown->GetTexture()) return {};
    eng::Rect r = shown->TextureRect();
    if (cropSprite) {
        // The aspect to crop to. For a square target q is 1, so a 200 by 100 sprite keeps its
        // height, is cut to width 100 and starts 50 further right.
        float q = pixelRect.width / pixelRect.height;
        if (r.width / r.height < q) {
            float height = r.width / q;
            r.y += (r.height - height) / 2;
            r.height = height;
        } else {
            float width = r.height * q;
            r.x += (r.width - width) / 2;
            r.width = width;
        }
    }
    float textureWidth = static_cast<float>(shown->GetTexture()->Width());
    float textureHeight = static_cast<float>(shown->GetTexture()->Height());
    return {r.x / textureWidth, r.y / textureHeight, r.width / textureWidth, r.height / textureHeight};
}

eng::Vec4 ImageExtensions::GetDrawingDimensions(const eng::Image& image, bool shouldPreserveAspect) {
    const std::shared_ptr<eng::Sprite>& sprite = image.ActiveSprite();
    eng::Rect r = image.GetPixelAdjustedRect();
    if (!sprite) return {r.x, r.y, r.XMax(), r.YMax()};

    eng::Vec4 p = sprite->Padding();
    eng::Rect spriteRect = sprite->TextureRect();
    // Halves go to the even neighbour, as the default rounding mode does.
    float w = std::nearbyint(spriteRect.width);
    float h = std::nearbyint(spriteRect.height);
    // A sprite without pixels has no margins to leave out.
    float fl = w > 0 ? p.x / w : 0;
    float fb = h > 0 ? p.y / h : 0;
    // Right and top are measured from the far edge: with width 100, left padding 10 and right
    // padding 20, the visible part runs from 0.1 to 0.8.
    float fr = w > 0 ? (w - p.z) / w : 1;
    float ft = h > 0 ? (h - p.w) / h : 1;

    // The caller's argument decides here, not the image's own setting. A sprite with a zero side
    // has no usable ratio and keeps the full rectangle.
    if (shouldPreserveAspect && spriteRect.width != 0 && spriteRect.height != 0) {
        eng::Vec2 pivot = image.GetRectTransform().Pivot();
        float spriteRatio = spriteRect.width / spriteRect.height;
        float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    // The margins are applied after the fit, so they shrink along with the fitted rectangle.
    return {r.x + r.width * fl, r.y + r.height * fb, r.x + r.width * fr, r.y + r.height * ft};
}

}  // namespace carrom
