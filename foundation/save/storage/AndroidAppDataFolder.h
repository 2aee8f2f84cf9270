#pragma once
#include "foundation/save/storage/AndroidFolder.h"

namespace carrom {

// The package's data folder; on a desktop, the engine's data folder that holds everything else.
class AndroidAppDataFolder final : public AndroidFolder {
public:
    std::string GetPath() const override;
};

}  // namespace carrom
