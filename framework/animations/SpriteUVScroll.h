#pragma once
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "framework/animations/SpriteMaterialBase.h"

namespace carrom {

// Scrolls a sprite's texture: the offset moves by a tenth of the velocity per second of game time and
// wraps within (-1, 1), keeping its sign.
class SpriteUVScroll final : public SpriteMaterialBase {
public:
    void SetVelocity(float x, float y) { _velocity = {x, y}; }
    eng::Vec2 Offset() const { return _offset; }

protected:
    void OnUpdate() override;

private:
    eng::Vec2 _velocity{1, 0};
    eng::Vec2 _offset{0, 0};
    int _uvOffsetProperty = eng::Material::PropertyToId(eng::Material::UvOffsetName);
};

}  // namespace carrom
