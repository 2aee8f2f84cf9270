#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// After a judged shot: the pieces each side won fly to it, the returned ones go back onto the board.
// Either may end cancelled when `ct` is cancelled.
class IPucksAnimation {
public:
    virtual ~IPucksAnimation() = default;

    virtual eng::Task<> AnimateApply(eng::CancellationToken ct) = 0;
    virtual eng::Task<> AnimateReturn(eng::CancellationToken ct) = 0;
};

}  // namespace carrom
