#pragma once
#include <string>

#include "foundation/save/storage/AndroidFolder.h"

namespace carrom {

// The folder a context method names ("getFilesDir", "getCacheDir" ...). On a desktop the app's folders
// are the engine's: the files folder for the files methods, a "Cache" folder beside it for the cache
// methods. A method with no such folder fails as the platform call would.
class AndroidDefaultFolder : public AndroidFolder {
public:
    explicit AndroidDefaultFolder(std::string getPathMethod) : _getPathMethod(std::move(getPathMethod)) {}

    std::string GetPath() const override;
    const std::string& Method() const { return _getPathMethod; }

private:
    std::string _getPathMethod;
};

}  // namespace carrom
