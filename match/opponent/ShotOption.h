#pragma once
#include "engine/core/Math.h"

namespace carrom {

class PocketView;
class PuckView;

// One candidate shot of the opponent: where the striker stands, where it aims, how hard, and how
// crowded the two paths are.
struct ShotOption {
    // From the striker's place to finalPoint; its length is not the force.
    eng::Vec3 Direction;
    float sliderPosition = 0;
    eng::Vec3 strikerPosition;
    // Behind the piece as seen from the pocket.
    eng::Vec3 finalPoint;
    float strikerToPuckInteractions = 0;
    float puckToPocketInteractions = 0;
    // Degrees between the striker-to-piece and piece-to-pocket directions.
    float angle = 0;
    eng::Vec3 puckToPocketDirection;
    eng::Vec3 strikerToPuckDirection;
    PuckView* puck = nullptr;
    // None for a random shot.
    PocketView* pocket = nullptr;
    float forceMultiplier = 0;

    eng::Vec3 puckPosition() const;
    eng::Vec3 pocketPosition() const;
};

}  // namespace carrom
