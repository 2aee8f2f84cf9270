/*
 * Works out an object's alpha and input switches by walking from it up through its parents and
 * visiting the enabled groups on the way.
 */
#include "engine/render/AlphaGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {
namespace {

template <class F>
void ForGroups(const SceneObject& object, F&& f) {
    std::vector<AlphaGroup*> groups;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        groups.clear();
        o->GetComponents(groups);
        bool stop = false;
        for (AlphaGroup* g : groups) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            // The walk ends only after the other groups on this same object have been visited too;
            // a false from f ends it immediately.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void AlphaGroup::SetAlpha(float alpha) {
    _alpha = Clamp01(alpha);
}

float AlphaGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    ForGroups(object, [&](AlphaGroup& g) {
        // A group at 0.5 on the object under one at 0.4 gives 0.2; without enabled groups the
        // result stays 1.
        alpha *= g._alpha;
        return true;
    });
    return alpha;
}

bool AlphaGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assigned value is also the one returned, so the first group that forbids interaction
    // ends the walk with false.
    ForGroups(object, [&](AlphaGroup& g) { return allowed = g._interactable; });
    return allowed;
}

bool AlphaGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForGroups(object, [&](AlphaGroup& g) { return allowed = g._blocksRaycasts; });
    return allowed;
}

}  // namespace eng
