#pragma once
#include "foundation/save/storage/IFolderSource.h"

namespace carrom {

// A folder the app owns on the device, asked of the platform on every use.
class AndroidFolder : public IFolderSource {
public:
    std::string GetPath() const override = 0;
};

}  // namespace carrom
