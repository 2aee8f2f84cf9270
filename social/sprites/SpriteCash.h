#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace carrom {

// Avatar pictures by their address, so that a picture is downloaded once and shared by every row that
// shows the player. Bounded: once full, the entry added earliest goes; a lookup does not keep an entry.
// It lives on an object of the project's context for the whole run.
class SpriteCash final : public eng::Component {
public:
    static constexpr int DefaultCashSize = 50;

    // The capacity, an editor value.
    void SetCashSize(int cashSize) { _cashSize = cashSize; }

    bool HasSprite(const std::string& url, std::shared_ptr<eng::Sprite>& sprite) const;
    // The first sprite stored for an address stays.
    void AddSprite(const std::string& url, std::shared_ptr<eng::Sprite> sprite);
    size_t Count() const { return _sprites.size(); }

protected:
    void OnDestroyed() override;

private:
    int _cashSize = DefaultCashSize;
    std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> _sprites;
    std::deque<std::string> _order;
};

}  // namespace carrom
