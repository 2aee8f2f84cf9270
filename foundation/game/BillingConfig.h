#pragma once

namespace carrom {

// The store's settings asset. The store itself is not in the game yet, so it holds nothing so far.
struct BillingConfig {};

}  // namespace carrom
