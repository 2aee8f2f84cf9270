#pragma once
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "match/gameplay/IFreestyleScoreView.h"
#include "match/ui/ScoreView.h"

namespace carrom {

// A freestyle side's score: its points out of the points to win.
class FreestyleScoreView final : public ScoreView, public IFreestyleScoreView {
public:
    static constexpr const char* DefaultTextFormat = "{0}/{1}";

    // The view's objects under `parent`, inactive until initialised.
    static FreestyleScoreView& Build(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchoredPosition);

    // "{0}" the points, "{1}" the points to win.
    void SetTextFormat(std::string format) { _textFormat = std::move(format); }
    int32_t TotalPoints() const { return _totalPoints; }

    void Initialize(int32_t totalPoints) override;
    void UpdateView(QueenState queenState, int32_t points) override;

private:
    std::string _textFormat = DefaultTextFormat;
    int32_t _totalPoints = 0;
};

}  // namespace carrom
