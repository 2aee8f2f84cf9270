/*
 * Names the selectable folders; the numbers differ from StorageType's, so convert by name.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class FolderType : int32_t {
    None = 0,
    PersistentDataPath = 1,
    AndroidFiles = 2,
    AndroidAppDataFolder = 3,
};

}  // namespace carrom
