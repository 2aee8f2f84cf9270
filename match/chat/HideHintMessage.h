#pragma once
#include "match/rules/PlayerType.h"

namespace carrom {

// Drops the hint bubbles one side still has waiting, so that a chat message can take their place.
class HideHintMessage {
public:
    explicit HideHintMessage(carrom::PlayerType playerType) : _playerType(playerType) {}

    carrom::PlayerType PlayerType() const { return _playerType; }

private:
    carrom::PlayerType _playerType;
};

}  // namespace carrom
