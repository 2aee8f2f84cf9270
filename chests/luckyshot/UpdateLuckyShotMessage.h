#pragma once

namespace carrom {

// The lucky-shot state changed outside the lucky-shot scene (shots were granted): whatever shows it
// refreshes.
struct UpdateLuckyShotMessage {};

}  // namespace carrom
