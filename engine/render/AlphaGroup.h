#pragma once
#include "engine/core/Component.h"

namespace eng {

class SceneObject;

// A common alpha over an object and everything under it (nested groups multiply), and switches for
// the subtree's controls and touches.
class AlphaGroup : public Component {
public:
    static constexpr ComponentRole Role = ComponentRole::AlphaGroup;
    using RoleClass = AlphaGroup;
    AlphaGroup() { AddRole(Role); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Controls below report themselves not interactable while this is false.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Touches pass through the subtree while this is false.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    // Groups above this one are not applied.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The alpha the object is drawn with: the product of the enabled groups on it and above it.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace eng
