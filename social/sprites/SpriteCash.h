#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace carrom {

// Avatar pictures by their address, so that a picture is downloaded once and shared by every row that
// shows the player. Bounded: once full, the entry added earliest goes; a lookup does not keep an entry.
class SpriteCash final {
public:
    explicit SpriteCash(int cashSize = 50) : _cashSize(cashSize) {}
    ~SpriteCash() { _sprites.clear(); }

    bool HasSprite(const std::string& url, std::shared_ptr<eng::Sprite>& sprite) const;
    // The first sprite stored for an address stays.
    void AddSprite(const std::string& url, std::shared_ptr<eng::Sprite> sprite);
    size_t Count() const { return _sprites.size(); }

private:
    int _cashSize;
    std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> _sprites;
    std::deque<std::string> _order;
};

}  // namespace carrom
