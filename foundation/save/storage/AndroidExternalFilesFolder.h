#pragma once
#include "foundation/save/storage/AndroidDefaultFolder.h"

namespace carrom {

// Behaves exactly like AndroidDefaultFolder; kept as its own type for stores that name it.
class AndroidExternalFilesFolder final : public AndroidDefaultFolder {
public:
    using AndroidDefaultFolder::AndroidDefaultFolder;
};

}  // namespace carrom
