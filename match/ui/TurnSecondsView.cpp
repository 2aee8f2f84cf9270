#include "match/ui/TurnSecondsView.h"

#include <cmath>
#include <string>

namespace carrom {

void TurnSecondsView::UpdateText(eng::TimeSpan ts) {
    const double left = ts.TotalSeconds();
    eng::Image* ring = _ring.Get();
    const bool ownTurn = ring && ring->GetColor().a > 0;
    const int seconds = static_cast<int>(std::ceil(left));
    Show(ownTurn && left > 0 && seconds <= _warningSeconds, seconds);
}

void TurnSecondsView::Show(bool warning, int seconds) {
    if (eng::Text* label = _labelText.Get()) label->SetText(warning ? std::to_string(seconds) : std::string());
    if (eng::SceneObject* badge = _badge.Get()) badge->SetActive(warning);
    if (eng::Image* ring = _ring.Get()) {
        // The ring keeps its own alpha, which shows and hides it with the side's turn.
        eng::Color color = warning ? _warningColor : _ringColor;
        color.a = ring->GetColor().a;
        ring->SetColor(color);
    }
}

}  // namespace carrom
