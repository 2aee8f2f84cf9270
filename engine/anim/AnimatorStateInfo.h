#pragma once
#include <cstdint>
#include <string_view>

#include "engine/anim/StateHash.h"

namespace eng {

// What an animator layer is playing. An animator without states reports zero hashes.
struct AnimatorStateInfo {
    uint32_t fullPathHash = 0;   // "Base Layer.Visible"
    uint32_t shortNameHash = 0;  // "Visible"
    // Play-throughs of the state's motion so far: 0 on entering, 1 at the end of the first; it keeps
    // counting past 1 (a looping motion starts over, one that does not loop holds its end).
    float normalizedTime = 0;
    float length = 0;  // seconds of one play-through at the state's speed
    float speed = 1;
    bool loop = false;

    // By full-path hash or, failing that, short-name hash: a state may be named either way.
    bool Matches(uint32_t hash) const { return fullPathHash == hash || shortNameHash == hash; }
    bool IsName(std::string_view name) const { return Matches(StateHash(name)); }
    bool IsSameState(const AnimatorStateInfo& other) const {
        return fullPathHash == other.fullPathHash || shortNameHash == other.shortNameHash;
    }
};

}  // namespace eng
