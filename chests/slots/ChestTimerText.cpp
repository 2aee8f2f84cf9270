/*
 * Writes a countdown's remaining time through the format, with a negative time shown as zero.
 */
#include "chests/slots/ChestTimerText.h"

#include "chests/ChestTimeFormat.h"

namespace carrom {

void ChestTimerText::Write(eng::TimeSpan ts) {
    if (ts < eng::TimeSpan::Zero()) ts = eng::TimeSpan::Zero();
    if (auto* text = _text.Get()) text->SetText(FormatChestTime(_format, ts));
}

}  // namespace carrom
