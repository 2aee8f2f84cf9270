/*
 * Turns a StorageType into its name. The returned views point at string literals, so they stay
 * valid for the whole run and callers need not copy them.
 */
#include "foundation/save/storage/StorageType.h"

namespace carrom {

std::string_view StorageTypeName(StorageType type) {
    switch (type) {
        case StorageType::None:
            return "None";
        case StorageType::PreferencesStore:
            return "PreferencesStore";
        case StorageType::PersistentDataPath:
            return "PersistentDataPath";
        case StorageType::AndroidFiles:
            return "AndroidFiles";
        case StorageType::AndroidAppDataFolder:
            return "AndroidAppDataFolder";
    }
    return "Unknown";
}

}  // namespace carrom
