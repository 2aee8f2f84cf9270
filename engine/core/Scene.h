#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

// A loaded scene: its root objects. Objects of a scene that is still being built are inactive in the
// hierarchy whatever their own flags say; they come alive when the scene is activated.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsActivated() const { return _activated; }
    std::span<const std::unique_ptr<SceneObject>> RootObjects() const { return _roots; }
    SceneObject& CreateObject(std::string name);
    // The first root object with this name, or null.
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string _name;
    bool _activated = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace eng
