#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace carrom {

class PocketView;

// The table's picture and its four pockets.
class TableView final : public eng::Component {
public:
    void SetSpriteRenderer(eng::SpriteRenderer& renderer);
    void SetPockets(std::vector<PocketView*> pockets) { _pockets = std::move(pockets); }

    // None leaves the table without a picture.
    void SetSprite(std::shared_ptr<eng::Sprite> sprite);
    const std::vector<PocketView*>& Pockets() const { return _pockets; }

private:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    std::vector<PocketView*> _pockets;  // children of the table's own object tree
};

}  // namespace carrom
