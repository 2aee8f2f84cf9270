#pragma once
#include <vector>

#include "engine/core/SceneObject.h"
#include "match/table/PuckView.h"

namespace carrom {

// The pieces under an arrangement's root, depth first, leaving out those switched off inside the
// arrangement. Whether the root itself is active does not matter: templates are read while they sit
// inactive.
inline void CollectArrangementPieces(const eng::SceneObject& object, std::vector<PuckView*>& out) {
    object.GetComponents(out);
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) CollectArrangementPieces(*child, out);
}

inline std::vector<PuckView*> ArrangementPieces(const eng::SceneObject& root) {
    std::vector<PuckView*> pieces;
    CollectArrangementPieces(root, pieces);
    return pieces;
}

}  // namespace carrom
