#pragma once

namespace carrom {

// A banner has been shown.
struct ShowBannerEventMessage {};

}  // namespace carrom
