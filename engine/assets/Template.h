#pragma once
#include <functional>
#include <string>

namespace eng {

class SceneObject;

// A template: a builder function that makes one object tree. The builder creates its root
// under the parent it is given (or as a root of the scene being built, else the active scene, for
// null), sets the local placement an editor would, adds children and components, and returns the root.
// Creation hooks run as the builder adds components (for a root it stores active); anything injected
// comes after the instance is returned.
class Template {
public:
    using Builder = std::function<SceneObject&(SceneObject* parent)>;

    Template(std::string key, Builder builder);

    const std::string& Key() const { return _key; }
    // Under `parent`, keeping the builder's local placement; with `worldPositionStays` the builder's
    // placement is taken as a world placement and kept as such under the parent.
    SceneObject& Instantiate(SceneObject* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::string _key;
    Builder _builder;
};

}  // namespace eng
