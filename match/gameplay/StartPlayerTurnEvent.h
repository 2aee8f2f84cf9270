#pragma once
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"

namespace carrom {

class PlayerController;

// Posted on the match bus when a side starts waiting for its turn's result.
class StartPlayerTurnEvent {
public:
    eng::Ref<carrom::PlayerController> PlayerController;  // the side whose turn starts
    eng::CancellationToken CancellationToken;             // the gameplay token

    StartPlayerTurnEvent(eng::Ref<carrom::PlayerController> playerController, eng::CancellationToken token)
        : PlayerController(std::move(playerController)), CancellationToken(std::move(token)) {}
};

}  // namespace carrom
