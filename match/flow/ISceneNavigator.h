#pragma once

namespace carrom {

// Moves the game between its scenes.
class ISceneNavigator {
public:
    virtual ~ISceneNavigator() = default;

    virtual void ToMainMenu() = 0;
    // From a booked match on to its result.
    virtual void ToWin() = 0;
};

}  // namespace carrom
