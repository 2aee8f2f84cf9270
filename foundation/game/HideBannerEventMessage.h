#pragma once

namespace carrom {

// The banner has been hidden.
struct HideBannerEventMessage {};

}  // namespace carrom
