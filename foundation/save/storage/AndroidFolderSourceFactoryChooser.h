#pragma once
#include <memory>

#include "foundation/save/storage/FolderType.h"
#include "foundation/save/storage/IFolderSourceFactory.h"

namespace carrom {

class AndroidFolderSourceFactoryChooser {
public:
    // None and PersistentDataPath: the persistent folder; AndroidFiles: the app's files folder;
    // AndroidAppDataFolder: the package data folder. Any other value throws std::out_of_range ("type").
    static std::shared_ptr<IFolderSourceFactory> CreateFactory(FolderType type);
};

}  // namespace carrom
