/*
 * Positions are read from the linked views at each call, with a default vector when the view is
 * absent.
 */
#include "match/opponent/ShotOption.h"

#include "match/table/PocketView.h"
#include "match/table/PuckView.h"

namespace carrom {

eng::Vec3 ShotOption::puckPosition() const {
    return puck ? puck->GetTransform().Position() : eng::Vec3{};
}

eng::Vec3 ShotOption::pocketPosition() const {
    return pocket ? pocket->GetTransform().Position() : eng::Vec3{};
}

}  // namespace carrom
