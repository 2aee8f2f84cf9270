#pragma once
#include <string>

namespace carrom {

// One named save file that holds one data object of the game.
class UserFileBase {
public:
    virtual ~UserFileBase() = default;

    virtual std::string FileName() const = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void Reset() = 0;
};

}  // namespace carrom
