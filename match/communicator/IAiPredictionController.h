#pragma once
#include "engine/tasks/CancellationToken.h"

namespace carrom {

class LocalCommunicator;

// The built-in opponent as the local communicator drives it.
class IAiPredictionController {
public:
    virtual ~IAiPredictionController() = default;

    // Once, when the communicator is initialised; the opponent raises its moves, shots and leaving
    // through it.
    virtual void Initialize(LocalCommunicator& localCommunicator) = 0;
    // The opponent's turn begins: start thinking and return at once. `ct` is the gameplay token.
    virtual void StartAI(eng::CancellationToken ct) = 0;
};

}  // namespace carrom
