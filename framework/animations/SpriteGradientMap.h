#pragma once
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "framework/animations/SpriteMaterialBase.h"

namespace carrom {

// Recolours a sprite with a two-colour gradient over its brightness: dark parts take the bottom colour,
// bright parts the top one.
class SpriteGradientMap final : public SpriteMaterialBase {
public:
    void SetBotColor(eng::Color color) { Material().SetColor(_botColorProperty, color); }
    void SetTopColor(eng::Color color) { Material().SetColor(_topColorProperty, color); }

private:
    int _botColorProperty = eng::Material::PropertyToId(eng::Material::BotColorName);
    int _topColorProperty = eng::Material::PropertyToId(eng::Material::TopColorName);
};

}  // namespace carrom
