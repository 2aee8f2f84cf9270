#pragma once
#include <functional>

namespace eng {
class Scene;
}

namespace carrom {

// The game's settings screen laid over a match. The menus build it; the match only opens it from its
// options menu, so the project binds the menus' builder under this interface.
class ISettingsOverlay {
public:
    virtual ~ISettingsOverlay() = default;

    // Builds the settings into the scene, hidden, and returns what shows them.
    virtual std::function<void()> BuildInto(eng::Scene& scene) = 0;
};

}  // namespace carrom
