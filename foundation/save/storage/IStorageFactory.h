/*
 * Lets callers obtain a store without knowing its type or constructor arguments.
 */
#pragma once
#include <memory>

#include "foundation/save/storage/IStorage.h"

namespace carrom {

class IStorageFactory {
public:
    virtual ~IStorageFactory() = default;
    virtual std::shared_ptr<IStorage> Create() const = 0;
};

}  // namespace carrom
