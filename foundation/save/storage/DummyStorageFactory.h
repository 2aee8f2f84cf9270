/*
 * Makes a new DummyStorage per call; the store has no state, so separate instances behave alike.
 */
#pragma once
#include <memory>

#include "foundation/save/storage/DummyStorage.h"
#include "foundation/save/storage/IStorageFactory.h"

namespace carrom {

class DummyStorageFactory final : public IStorageFactory {
public:
    std::shared_ptr<IStorage> Create() const override { return std::make_shared<DummyStorage>(); }
};

}  // namespace carrom
