#include "engine/assets/Template.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace eng {

Template::Template(std::string key, Builder builder) : _key(std::move(key)), _builder(std::move(builder)) {
    if (!_builder) throw std::invalid_argument("the template \"" + _key + "\" has no builder");
}

SceneObject& Template::Instantiate(SceneObject* parent, bool worldPositionStays) const {
    SceneObject& root = _builder(worldPositionStays ? nullptr : parent);
    // A builder that made its root elsewhere is moved under the parent as asked.
    if (root.Parent() != parent) root.SetParent(parent, worldPositionStays);
    return root;
}

}  // namespace eng
