/*
 * Makes a default-constructed T per call; the constraint refuses, at compile time, sources that
 * need arguments, such as AndroidDefaultFolder.
 */
#pragma once
#include <concepts>
#include <memory>

#include "foundation/save/storage/IFolderSourceFactory.h"

namespace carrom {

template <class T>
requires std::derived_from<T, IFolderSource> && std::default_initializable<T>
class FolderSourceFactory final : public IFolderSourceFactory {
public:
    std::shared_ptr<IFolderSource> Create() const override { return std::make_shared<T>(); }
};

}  // namespace carrom
