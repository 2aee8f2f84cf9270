#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

class TaskUtils {
public:
    // Never ends on its own; ends cancelled when the token fires (at once for a token that has).
    static eng::Task<> FromCancellationToken(eng::CancellationToken cancellationToken);
};

}  // namespace carrom
