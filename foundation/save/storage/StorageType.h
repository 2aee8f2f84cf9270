#pragma once
#include <cstdint>
#include <string_view>

namespace carrom {

enum class StorageType : int32_t {
    None = 0,
    PreferencesStore = 1,
    PersistentDataPath = 2,
    AndroidFiles = 3,
    AndroidAppDataFolder = 4,
};

// The value's name ("PreferencesStore"), or its number for a value outside the list.
std::string_view StorageTypeName(StorageType type);

}  // namespace carrom
