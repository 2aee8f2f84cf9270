#pragma once

namespace carrom {

// Which slot the chest preview shows (0 to 3).
struct ChestPreviewPopupData {
    int ChestIndex = 0;
};

}  // namespace carrom
