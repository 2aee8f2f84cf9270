#include "foundation/save/storage/PrefsStorage.h"

#include "engine/core/Prefs.h"

namespace carrom {

bool PrefsStorage::Exists(std::string_view file) {
    return eng::Prefs::Current().HasKey(file);
}

void PrefsStorage::Delete(std::string_view file) {
    // The preferences write every change through at once: nothing is left to flush.
    eng::Prefs::Current().DeleteKey(file);
}

void PrefsStorage::Write(std::string_view file, std::string_view value) {
    eng::Prefs::Current().SetString(file, value);
}

std::string PrefsStorage::Read(std::string_view file) {
    return eng::Prefs::Current().GetString(file);
}

}  // namespace carrom
