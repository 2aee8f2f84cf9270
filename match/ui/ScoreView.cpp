/*
 * Lays out a side's score label and queen icon, and maps the queen's state to the icon's
 * visibility and strength; filling in the score text is left to users of ScoreText.
 */
#include "match/ui/ScoreView.h"

#include "engine/ui/RectTransform.h"

namespace carrom {

void ScoreView::UpdateQueen(QueenState queenState) {
    eng::Image* icon = _queenIcon.Get();
    if (!icon) return;
    // States other than these two hide the icon, including a return to an earlier state after it
    // was shown.
    const bool shown = queenState == QueenState::Covering || queenState == QueenState::Covered;
    icon->GetObject().SetActive(shown);
    if (!shown) return;
    eng::Color color = icon->GetColor();
    // Alpha is set on every showing, so an icon left at 0.5 while covering goes back to 1 once
    // covered.
    color.a = queenState == QueenState::Covering ? QueenCoveringAlpha : 1.0f;
    icon->SetColor(color);
}

// Static, with the view passed in, so a derived view's builder can call it on the root it has
// made.
void ScoreView::BuildParts(ScoreView& view, eng::SceneObject& root) {
    auto& label = eng::SceneObject::Create("ScoreText", &root);
    auto& labelRect = eng::RectTransform::Of(label);
    labelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRect.SetSizeDelta({120, 56});
    labelRect.SetAnchoredPosition({10, 0});
    auto& text = label.AddComponent<eng::Text>();
    text.SetFontSize(40);
    text.SetColor({1, 1, 1, 1});
    text.SetAlignment(eng::TextAlignment::Center);
    text.SetRaycastTarget(false);
    view.SetScoreText(&text);

    auto& queen = eng::SceneObject::Create("QueenIcon", &root);
    auto& queenRect = eng::RectTransform::Of(queen);
    // Anchored to the middle of the root's right edge and pushed 30 units outwards, so it follows
    // that edge if the root's width changes.
    queenRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    queenRect.SetSizeDelta({44, 44});
    queenRect.SetAnchoredPosition({30, 0});
    auto& queenImage = queen.AddComponent<eng::Image>();
    queenImage.SetColor({0.86f, 0.2f, 0.28f, 1});
    queenImage.SetRaycastTarget(false);
    queen.SetActive(false);
    view.SetQueenIcon(&queenImage);
}

}  // namespace carrom
