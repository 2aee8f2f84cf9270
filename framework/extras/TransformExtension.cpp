/*
 * Sets parts of a transform's position, rotation or scale, and lists or destroys its direct
 * children. The three-component setters read the current vector, merge the arguments into it
 * through Keep and write the whole vector back.
 */
#include "framework/extras/TransformExtension.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace carrom {
namespace {

// The test has to be isnan, as NaN compares unequal even to itself. A current (1, 2, 3) with the
// arguments NaN, 5, NaN gives (1, 5, 3).
eng::Vec3 Keep(eng::Vec3 current, float x, float y, float z) {
    return {std::isnan(x) ? current.x : x, std::isnan(y) ? current.y : y, std::isnan(z) ? current.z : z};
}

}  // namespace

void TransformExtension::DestroyAllChildren(eng::Transform& transform) {
    // The test comes before the decrement, so three children are visited as 2, 1, 0, and with no
    // children the unsigned index is never used.
    for (size_t i = transform.ChildCount(); i-- > 0;) transform.GetChild(i).GetObject().Destroy();
}

// The list is a snapshot in child order. Its pointers own nothing and hold only as long as the
// children live.
std::vector<eng::Transform*> TransformExtension::GetChildren(const eng::Transform& transform) {
    std::vector<eng::Transform*> children;
    children.reserve(transform.ChildCount());
    for (size_t i = 0; i < transform.ChildCount(); ++i) children.push_back(&transform.GetChild(i));
    return children;
}

void TransformExtension::SetPosition(eng::Transform& transform, float x, float y, float z) {
    transform.SetPosition(Keep(transform.Position(), x, y, z));
}

void TransformExtension::SetLocalPosition(eng::Transform& transform, float x, float y, float z) {
    transform.SetLocalPosition(Keep(transform.LocalPosition(), x, y, z));
}

void TransformExtension::SetEulerAngles(eng::Transform& transform, float x, float y, float z) {
    transform.SetEulerAngles(Keep(transform.EulerAngles(), x, y, z));
}

void TransformExtension::SetScale(eng::Transform& transform, float x, float y, float z) {
    transform.SetLocalScale(Keep(transform.LocalScale(), x, y, z));
}

void TransformExtension::SetScale(eng::Transform& transform, float scale) {
    transform.SetLocalScale({scale, scale, scale});
}

// Everything is relative to the parent, so the transform ends up coinciding with its parent's
// origin, axes and scale.
void TransformExtension::LocalReset(eng::Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalEulerAngles({0, 0, 0});
}

}  // namespace carrom
