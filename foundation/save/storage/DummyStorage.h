/*
 * Drops what is written and reports each key as missing, so callers can hold a store that has no
 * effect.
 */
#pragma once
#include "foundation/save/storage/IStorage.h"

namespace carrom {

// Keeps nothing.
class DummyStorage final : public IStorage {
public:
    bool Exists(std::string_view) override { return false; }
    void Delete(std::string_view) override {}
    void Write(std::string_view, std::string_view) override {}
    std::string Read(std::string_view) override { return ""; }
};

}  // namespace carrom
