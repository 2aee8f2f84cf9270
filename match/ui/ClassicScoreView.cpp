/*
 * Builds and updates a score badge: the common parts come from BuildParts, the piece icon is added
 * here. Build leaves the badge inactive; Initialize shows it, sets the icon and puts the count at
 * 0, and later UpdateView calls refresh the queen's state and the number.
 */
#include "match/ui/ClassicScoreView.h"

#include <string>

#include "engine/ui/RectTransform.h"

namespace carrom {

ClassicScoreView& ClassicScoreView::Build(eng::SceneObject& parent, const std::string& name,
                                          eng::Vec2 anchoredPosition) {
    auto& root = eng::SceneObject::Create(name, &parent);
    // Switched off before the component is added, so the half-built badge does not show.
    root.SetActive(false);
    auto& rect = eng::RectTransform::Of(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({200, 64});
    rect.SetAnchoredPosition(anchoredPosition);
    auto& view = root.AddComponent<ClassicScoreView>();
    BuildParts(view, root);

    auto& puck = eng::SceneObject::Create("PuckIcon", &root);
    auto& puckRect = eng::RectTransform::Of(puck);
    // Both anchors sit at the middle of the left edge, so the icon's offset of 32 counts from the
    // badge's left side whatever its width.
    puckRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    puckRect.SetSizeDelta({48, 48});
    puckRect.SetAnchoredPosition({32, 0});
    auto& puckImage = puck.AddComponent<eng::Image>();
    puckImage.SetPreserveAspect(true);
    puckImage.SetRaycastTarget(false);
    view.SetPuckIcon(&puckImage);
    return view;
}

void ClassicScoreView::Initialize(std::shared_ptr<eng::Sprite> puckSprite) {
    GetObject().SetActive(true);
    if (eng::Image* icon = _puckIcon.Get()) icon->SetSprite(std::move(puckSprite));
    UpdateView(QueenState::Unchanged, 0);
}

void ClassicScoreView::UpdateView(QueenState queenState, int32_t puckCount) {
    UpdateQueen(queenState);
    if (eng::Text* text = _scoreText.Get()) text->SetText(std::to_string(puckCount));
}

}  // namespace carrom
