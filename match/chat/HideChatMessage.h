#pragma once
#include "match/rules/PlayerType.h"

namespace carrom {

// Drops the chat bubbles one side still has waiting, so that a hint can take the bubble's place.
class HideChatMessage {
public:
    explicit HideChatMessage(carrom::PlayerType playerType) : _playerType(playerType) {}

    carrom::PlayerType PlayerType() const { return _playerType; }

private:
    carrom::PlayerType _playerType;
};

}  // namespace carrom
