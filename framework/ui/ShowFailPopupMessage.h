#pragma once

namespace carrom {

// Asks the scene's popup controller to show its fail popup.
struct ShowFailPopupMessage {};

}  // namespace carrom
