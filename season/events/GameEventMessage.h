#pragma once

namespace carrom {

// Something the player did that missions may count. Posters know nothing of missions; the missions
// engine alone listens.
class GameEventMessage {
public:
    virtual ~GameEventMessage() = default;
};

}  // namespace carrom
