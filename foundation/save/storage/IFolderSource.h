#pragma once
#include <string>

namespace carrom {

// Where a file store keeps its files: an absolute folder path, asked for anew on every use.
class IFolderSource {
public:
    virtual ~IFolderSource() = default;
    virtual std::string GetPath() const = 0;
};

}  // namespace carrom
