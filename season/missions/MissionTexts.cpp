/*
 * Fills the placeholders in a mission's texts, using the invariant culture so that the result
 * doesn't vary with the device's language.
 */
#include "season/missions/MissionTexts.h"

#include "engine/text/Format.h"

namespace carrom {

std::string MissionTexts::Aim(const Mission& mission) {
    try {
        return eng::text::Format(eng::text::Culture::Invariant(), mission.Aim, mission.MissionParams.TextParams);
    } catch (const eng::text::FormatError&) {
        return mission.Aim;
    }
}

std::string MissionTexts::Description(const Mission& mission) {
    try {
        // The argument order fixes the numbering: "Win {0} in {1}" with 3 and "London" gives "Win
        // 3 in London".
        return eng::text::Format(eng::text::Culture::Invariant(), mission.Description, mission.MissionParams.Count,
                                 mission.MissionParams.TextParams);
    } catch (const eng::text::FormatError&) {
        return mission.Description;
    }
}

}  // namespace carrom
