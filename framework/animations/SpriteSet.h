#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace carrom {

// Several sprite renderers that a view sets or tweens together. Renderers destroyed meanwhile are left out.
class SpriteSet {
public:
    SpriteSet() = default;
    explicit SpriteSet(std::vector<eng::Ref<eng::SpriteRenderer>> list) : _list(std::move(list)) {}

    std::vector<eng::Ref<eng::SpriteRenderer>>& List() { return _list; }

    void SetSprite(const std::shared_ptr<eng::Sprite>& sprite);
    void SetColor(eng::Color color);
    // Keeps each renderer's colour channels.
    void SetAlpha(float value);
    // One fade per renderer, all at once, in one sequence.
    eng::Sequence DOFade(float value, float duration);
    eng::Sequence DOColor(eng::Color color, float duration);

private:
    std::vector<eng::Ref<eng::SpriteRenderer>> _list;
};

}  // namespace carrom
