/*
 * Puts a fixed message in the countdown's label once time runs out.
 */
#include "season/battlepass/ui/BattlePassTimerTextView.h"

namespace carrom {

void BattlePassTimerTextView::OnFinish() {
    if (auto* text = _labelText.Get()) text->SetText(EndText);
}

}  // namespace carrom
