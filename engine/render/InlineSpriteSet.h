#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

// The pictures a label draws for `<sprite=N>`: N is the index in this set.
class InlineSpriteSet {
public:
    InlineSpriteSet() = default;
    explicit InlineSpriteSet(std::vector<std::shared_ptr<Sprite>> sprites) : _sprites(std::move(sprites)) {}

    void Add(std::shared_ptr<Sprite> sprite) { _sprites.push_back(std::move(sprite)); }
    void Set(size_t index, std::shared_ptr<Sprite> sprite) {
        if (index >= _sprites.size()) _sprites.resize(index + 1);
        _sprites[index] = std::move(sprite);
    }
    // Null for an index that is not in the set.
    std::shared_ptr<Sprite> Get(int index) const {
        return index >= 0 && size_t(index) < _sprites.size() ? _sprites[size_t(index)] : nullptr;
    }
    size_t Count() const { return _sprites.size(); }

private:
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace eng
