#pragma once
#include "foundation/save/storage/IFolderSource.h"

namespace carrom {

// The current engine's persistent-data folder.
class PersistentDataFolderSource final : public IFolderSource {
public:
    std::string GetPath() const override;
};

}  // namespace carrom
