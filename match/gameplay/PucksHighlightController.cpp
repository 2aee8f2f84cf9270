/*
 * Fills a pool of glows once, at creation, and reuses it for every sweep. A start sorts the active
 * pieces of one type by x, puts a glow on each and builds one endlessly looping sequence from
 * their tweens. Kill stops both the sequence and the glows.
 */
#include "match/gameplay/PucksHighlightController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "match/gameplay/IGameTable.h"
#include "match/gameplay/IHighlightSprite.h"
#include "match/table/PuckView.h"

namespace carrom {

void PucksHighlightController::OnCreated() {
    if (!_highlightTemplate) return;
    for (int i = 0; i < PoolSize; ++i) {
        auto highlight = _highlightTemplate(GetObject());
        // A factory that yields nothing just leaves the pool smaller; no null glow ever enters it.
        if (!highlight) continue;
        highlight->Prepare();
        _highlights.push_back(std::move(highlight));
    }
}

void PucksHighlightController::OnDestroyed() {
    Kill();
}

void PucksHighlightController::StartHighlight(PuckType type) {
    if (!_tableController) return;
    std::vector<PuckView*> pucks = _tableController->GetActivePucks(type);
    if (pucks.empty()) return;
    auto xOf = [](PuckView* puck) { return puck->GetTransform().Position().x; };
    std::stable_sort(pucks.begin(), pucks.end(), [&](PuckView* a, PuckView* b) { return xOf(a) < xOf(b); });

    // A sweep still running would fight over the same glows.
    _sequence.Kill();

    float left = xOf(pucks.front());
    float width = xOf(pucks.back()) - left;
    _sequence = eng::Tweens::CreateSequence();
    _sequence.SetLoops(-1).SetEase(eng::Ease::Linear);
    // With more pieces than glows, the rightmost pieces go without one, though the width still
    // spans them all.
    size_t count = std::min(pucks.size(), _highlights.size());
    for (size_t i = 0; i < count; ++i) {
        IHighlightSprite& highlight = *_highlights[i];
        highlight.Prepare();
        highlight.SetPosition(pucks[i]->GetTransform().Position());
        // Pieces at x 1, 2 and 5 get places 0, 0.25 and 1, so their glows start at 0, 0.05 and 0.2
        // seconds. A single piece, or a vertical column, has width 0 and starts at 0 instead of
        // dividing by it.
        float place = width > 0 ? (xOf(pucks[i]) - left) / width : 0.0f;
        _sequence.Insert(SweepSeconds * place, highlight.HighlightTween());
    }
    _sequence.AppendInterval(_cycleDelay);
}

void PucksHighlightController::Kill() {
    _sequence.Kill();
    _sequence = eng::Sequence();
    for (const auto& highlight : _highlights) highlight->Kill();
}

}  // namespace carrom
