/*
 * Pairs a map for lookup with a queue of addresses in the order they were added; both change
 * together, so the queue's front is the oldest entry.
 */
#include "social/sprites/SpriteCash.h"

namespace carrom {

bool SpriteCash::HasSprite(const std::string& url, std::shared_ptr<eng::Sprite>& sprite) const {
    auto found = _sprites.find(url);
    if (found == _sprites.end()) {
        sprite.reset();
        return false;
    }
    sprite = found->second;
    return true;
}

void SpriteCash::AddSprite(const std::string& url, std::shared_ptr<eng::Sprite> sprite) {
    if (_sprites.contains(url)) return;
    // At capacity 50 with 50 stored, one goes; after lowering the capacity to 10, 41 go.
    while (!_order.empty() && int(_sprites.size()) >= _cashSize) {
        _sprites.erase(_order.front());
        _order.pop_front();
    }
    if (_cashSize <= 0) return;
    _sprites.emplace(url, std::move(sprite));
    _order.push_back(url);
}

void SpriteCash::OnDestroyed() {
    _sprites.clear();
    _order.clear();
}

}  // namespace carrom
