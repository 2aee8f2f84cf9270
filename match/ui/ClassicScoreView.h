#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "match/gameplay/IClassicScoreView.h"
#include "match/ui/ScoreView.h"

namespace carrom {

// A classic side's score: its piece icon and how many of its pieces it has pocketed.
class ClassicScoreView final : public ScoreView, public IClassicScoreView {
public:
    // The view's objects under `parent`, inactive until initialised.
    static ClassicScoreView& Build(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchoredPosition);

    void SetPuckIcon(eng::Image* icon) { _puckIcon = icon; }
    eng::Image* PuckIcon() const { return _puckIcon.Get(); }

    void Initialize(std::shared_ptr<eng::Sprite> puckSprite) override;
    void UpdateView(QueenState queenState, int32_t puckCount) override;

private:
    eng::Ref<eng::Image> _puckIcon;
};

}  // namespace carrom
