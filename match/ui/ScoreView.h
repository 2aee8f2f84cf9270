#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/rules/QueenState.h"

namespace carrom {

// One side's score on the match screen: a label and the queen icon.
class ScoreView : public eng::Component {
public:
    static constexpr float QueenCoveringAlpha = 0.5f;

    void SetScoreText(eng::Text* text) { _scoreText = text; }
    void SetQueenIcon(eng::Image* icon) { _queenIcon = icon; }
    eng::Text* ScoreText() const { return _scoreText.Get(); }
    eng::Image* QueenIcon() const { return _queenIcon.Get(); }

    // Shown only once the queen is pocketed: faint while it still has to be covered.
    void UpdateQueen(QueenState queenState);

protected:
    // The label and the queen icon under `root`, laid out as a small pill.
    static void BuildParts(ScoreView& view, eng::SceneObject& root);

    eng::Ref<eng::Text> _scoreText;
    eng::Ref<eng::Image> _queenIcon;
};

}  // namespace carrom
