/*
 * Makes a default-constructed T per call; PrefsStorage fits, while FileStorage, which needs a
 * folder source, is refused at compile time.
 */
#pragma once
#include <concepts>
#include <memory>

#include "foundation/save/storage/IStorageFactory.h"

namespace carrom {

template <class T>
requires std::derived_from<T, IStorage> && std::default_initializable<T>
class StorageFactory final : public IStorageFactory {
public:
    std::shared_ptr<IStorage> Create() const override { return std::make_shared<T>(); }
};

}  // namespace carrom
