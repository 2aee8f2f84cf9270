/*
 * Hands out folder sources that carry the one method name given at construction. The name is not
 * checked here: an unsupported one throws only when the created folder's GetPath runs.
 */
#pragma once
#include <memory>
#include <string>

#include "foundation/save/storage/AndroidDefaultFolder.h"
#include "foundation/save/storage/IFolderSourceFactory.h"

namespace carrom {

class AndroidDefaultFolderFactory final : public IFolderSourceFactory {
public:
    explicit AndroidDefaultFolderFactory(std::string getPathMethod) : _getPathMethod(std::move(getPathMethod)) {}

    std::shared_ptr<IFolderSource> Create() const override {
        return std::make_shared<AndroidDefaultFolder>(_getPathMethod);
    }

private:
    std::string _getPathMethod;
};

}  // namespace carrom
