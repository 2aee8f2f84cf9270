/*
 * Lets callers obtain a folder source without knowing its type or constructor arguments.
 */
#pragma once
#include <memory>

#include "foundation/save/storage/IFolderSource.h"

namespace carrom {

class IFolderSourceFactory {
public:
    virtual ~IFolderSourceFactory() = default;
    virtual std::shared_ptr<IFolderSource> Create() const = 0;
};

}  // namespace carrom
