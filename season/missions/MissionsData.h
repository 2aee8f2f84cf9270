#pragma once

namespace carrom {

// The mission slots' saved state. The slots come with the missions; until then the file is an empty
// object, so an older or newer file loads without complaint.
struct MissionsData {
    template <class V>
    void Fields(V&) {}
};

}  // namespace carrom
