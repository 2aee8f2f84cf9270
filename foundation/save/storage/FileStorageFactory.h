/*
 * Builds file stores that share the one folder source given at construction.
 */
#pragma once
#include <memory>

#include "foundation/save/storage/FileStorage.h"
#include "foundation/save/storage/IStorageFactory.h"

namespace carrom {

class FileStorageFactory final : public IStorageFactory {
public:
    // A null source is not refused here; Create then throws from the FileStorage constructor.
    explicit FileStorageFactory(std::shared_ptr<const IFolderSource> folderSource)
        : _folderSource(std::move(folderSource)) {}

    std::shared_ptr<IStorage> Create() const override { return std::make_shared<FileStorage>(_folderSource); }

private:
    std::shared_ptr<const IFolderSource> _folderSource;
};

}  // namespace carrom
