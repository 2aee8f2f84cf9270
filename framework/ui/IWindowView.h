#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// A dialog that shows and closes itself, and lets others await its closing.
class IWindowView {
public:
    virtual ~IWindowView() = default;

    virtual eng::Task<> ShowAsync() = 0;
    virtual eng::Task<> CloseAsync() = 0;
    // Ends when the window has closed, or quietly at once when `ct` fires.
    virtual eng::Task<> WaitCloseAsync(eng::CancellationToken ct) = 0;
    // Asks the window to close.
    virtual void Close() = 0;
};

}  // namespace carrom
