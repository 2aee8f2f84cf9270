#pragma once

namespace carrom {

struct MissionsData;

// A slot took a progress step. Borrowed: the handler's own state, to be read during the post only.
struct ProgressChangedMessage {
    const carrom::MissionsData* MissionsData = nullptr;
};

}  // namespace carrom
