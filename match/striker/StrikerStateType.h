#pragma once

namespace carrom {

// The visual states a striker can show on top of its normal look.
enum class StrikerStateType {
    None = 0,
    Overlap = 1,  // standing on a piece: the shot is not allowed
};

}  // namespace carrom
