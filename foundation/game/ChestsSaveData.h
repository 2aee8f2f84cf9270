#pragma once

namespace carrom {

// The four chest slots' saved state. The slots come with the chests; until then the file is an empty
// object, so an older or newer file loads without complaint.
struct ChestsSaveData {
    template <class V>
    void Fields(V&) {}
};

}  // namespace carrom
