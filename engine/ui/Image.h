#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or a plain colour without one) in its element's rectangle.
class Image : public Graphic, public ILayoutElement {
public:
    Image() { AddRole(ILayoutElement::Role); }
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    // Shown instead of the sprite while set.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { _overrideSprite = std::move(sprite); }
    const std::shared_ptr<Sprite>& ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    // Filled images: the shown part grows from the origin edge (0 left or bottom, 1 right or top).
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { _fillCenter = value; }
    float PixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { _ppuMultiplier = m > 0 ? m : 1; }

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // The size of the sprite in canvas units.
    void SetNativeSize();
    // The element's rectangle (our canvases do not snap to pixels).
    Rect GetPixelAdjustedRect() const;
    // Where the picture really goes: the rectangle, narrowed to the sprite's aspect when it is kept.
    Rect DrawingRect() const;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    void Draw(DrawContext& context, const Mat4& localToWorld, float alpha) override;

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    ImageType _type = ImageType::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillCenter = true;
    float _ppuMultiplier = 1;
};

}  // namespace eng
