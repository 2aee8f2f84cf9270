#pragma once
#include <vector>

#include "match/table/FrameData.h"

namespace carrom {

// The recording of one shot: one frame per simulated step, in step order. Empty for a turn without a
// shot.
struct PhysicsFramesData {
    std::vector<FrameData> frames;

    template <class V>
    void Fields(V& v) {
        v("frames", frames);
    }
};

}  // namespace carrom
