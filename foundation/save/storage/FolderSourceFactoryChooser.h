/*
 * Passes the folder type straight to the Android chooser, whose mapping and std::out_of_range
 * apply unchanged.
 */
#pragma once
#include "foundation/save/storage/AndroidFolderSourceFactoryChooser.h"

namespace carrom {

// The platform-neutral entry point.
class FolderSourceFactoryChooser {
public:
    static std::shared_ptr<IFolderSourceFactory> CreateFactory(FolderType type) {
        return AndroidFolderSourceFactoryChooser::CreateFactory(type);
    }
};

}  // namespace carrom
