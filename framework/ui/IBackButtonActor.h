#pragma once

namespace carrom {

// Something that answers the device's back key while it is the newest on the back-button stack.
class IBackButtonActor {
public:
    virtual ~IBackButtonActor() = default;
    virtual void DoOnBackButton() = 0;
};

}  // namespace carrom
