#pragma once
#include <vector>

#include "engine/core/Transform.h"

namespace carrom {

// Transform helpers. A NaN argument keeps the current value of that component, so callers name only
// the components they change.
class TransformExtension {
public:
    // Destroys the object of every direct child, last child first, at the end of the frame.
    static void DestroyAllChildren(eng::Transform& transform);
    static std::vector<eng::Transform*> GetChildren(const eng::Transform& transform);

    static void SetPosition(eng::Transform& transform, float x, float y, float z);
    static void SetLocalPosition(eng::Transform& transform, float x, float y, float z);
    static void SetEulerAngles(eng::Transform& transform, float x, float y, float z);
    static void SetScale(eng::Transform& transform, float x, float y, float z);
    static void SetScale(eng::Transform& transform, float scale);
    // Local position zero, local scale one, no local rotation.
    static void LocalReset(eng::Transform& transform);
};

}  // namespace carrom
