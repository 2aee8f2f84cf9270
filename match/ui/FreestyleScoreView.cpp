/*
 * Builds and updates a badge that shows points against a target. Build leaves it inactive, with
 * the label resized for the longer text; Initialize shows it and stores the target, which each
 * UpdateView call prints beside the current points.
 */
#include "match/ui/FreestyleScoreView.h"

#include "engine/ui/RectTransform.h"
#include "match/ui/TextFormat.h"

namespace carrom {

FreestyleScoreView& FreestyleScoreView::Build(eng::SceneObject& parent, const std::string& name,
                                              eng::Vec2 anchoredPosition) {
    auto& root = eng::SceneObject::Create(name, &parent);
    root.SetActive(false);
    auto& rect = eng::RectTransform::Of(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({220, 64});
    rect.SetAnchoredPosition(anchoredPosition);
    auto& view = root.AddComponent<FreestyleScoreView>();
    BuildParts(view, root);
    // "160/160" on one line: the points take the whole badge up to the queen's icon, never wrapped.
    if (eng::Text* text = view.ScoreText()) {
        auto& rect = eng::RectTransform::Of(text->GetObject());
        rect.SetSizeDelta({170, 56});
        rect.SetAnchoredPosition({-12, 0});
        text->SetFontSize(38);
        text->SetWrapping(false);
    }
    return view;
}

void FreestyleScoreView::Initialize(int32_t totalPoints) {
    GetObject().SetActive(true);
    // Stored before the update because UpdateView prints it: a total of 160 first reads "0/160" in
    // the default format.
    _totalPoints = totalPoints;
    UpdateView(QueenState::Unchanged, 0);
}

void FreestyleScoreView::UpdateView(QueenState queenState, int32_t points) {
    UpdateQueen(queenState);
    // With the default format, 25 points of 160 read "25/160". Without a label only the queen's
    // state is updated.
    if (eng::Text* text = _scoreText.Get())
        text->SetText(TextFormat::Apply(_textFormat, {std::to_string(points), std::to_string(_totalPoints)}));
}

}  // namespace carrom
