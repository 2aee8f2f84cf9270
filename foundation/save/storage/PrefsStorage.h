#pragma once
#include "foundation/save/storage/IStorage.h"

namespace carrom {

// The current engine's stored preferences; every change is on the disk when the call returns.
class PrefsStorage final : public IStorage {
public:
    bool Exists(std::string_view file) override;
    void Delete(std::string_view file) override;
    void Write(std::string_view file, std::string_view value) override;
    std::string Read(std::string_view file) override;
};

}  // namespace carrom
