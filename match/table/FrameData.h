#pragma once
#include <string>
#include <vector>

#include "match/table/PuckEventData.h"
#include "match/table/PuckPhysicsData.h"

namespace carrom {

// One simulated step of a shot.
struct FrameData {
    // Every body stepped in this frame, captured ones included, in the recorder's body order.
    std::vector<PuckPhysicsData> pucks;
    // Names of the sounds to start when this frame is shown.
    std::vector<std::string> audioEvents;
    // Pieces captured by a pocket, reported when this frame is shown.
    std::vector<PuckEventData> hitEvents;

    template <class V>
    void Fields(V& v) {
        v("pucks", pucks);
        v("audioEvents", audioEvents);
        v("hitEvents", hitEvents);
    }
};

}  // namespace carrom
