/*
 * Forwards the sprite to the linked renderer; one set before a renderer is linked is dropped, not
 * stored.
 */
#include "match/table/TableView.h"

#include "engine/render/SpriteRenderer.h"

namespace carrom {

void TableView::SetSprite(std::shared_ptr<eng::Sprite> sprite) {
    if (_spriteRenderer) _spriteRenderer->SetSprite(std::move(sprite));
}

void TableView::SetSpriteRenderer(eng::SpriteRenderer& renderer) {
    _spriteRenderer = renderer;
}

}  // namespace carrom
