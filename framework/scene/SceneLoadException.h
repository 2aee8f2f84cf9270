#pragma once
#include <stdexcept>
#include <string>

namespace carrom {

// A scene the engine could not load; the message says which and why.
class SceneLoadException : public std::runtime_error {
public:
    SceneLoadException(const std::string& sceneName, const std::string& reason)
        : std::runtime_error("Scene '" + sceneName + "' could not be loaded: " + reason), _sceneName(sceneName) {}

    const std::string& SceneName() const { return _sceneName; }

private:
    std::string _sceneName;
};

}  // namespace carrom
