#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/animations/FadeAnimation.h"

namespace carrom::view_layout {

// The match screens lay their parts out around their parent's centre, in reference pixels.
inline eng::RectTransform& CenteredChild(eng::SceneObject& parent, const std::string& name, eng::Vec2 position,
                                         eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// A white, centred label that lets touches through.
inline eng::Text& CenteredLabel(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                float font) {
    auto& label = CenteredChild(parent, name, position, size).GetObject().AddComponent<eng::Text>();
    label.SetFontSize(font);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(eng::TextAlignment::Center);
    label.SetRaycastTarget(false);
    return label;
}

// The fade in and fade out of a window over its alpha group, handed to the window as its animations.
template <class TWindow>
void AddFades(eng::SceneObject& object, eng::AlphaGroup& group, float seconds, TWindow& window) {
    auto& show = object.AddComponent<FadeAnimation>();
    show.SetCanvasGroup(&group);
    show.SetStartAlpha(0);
    show.SetFinishAlpha(1);
    show.SetDuration(seconds);
    auto& hide = object.AddComponent<FadeAnimation>();
    hide.SetCanvasGroup(&group);
    hide.SetStartAlpha(1);
    hide.SetFinishAlpha(0);
    hide.SetDuration(seconds);
    window.SetShowAnimation(&show);
    window.SetHideAnimation(&hide);
}

}  // namespace carrom::view_layout
