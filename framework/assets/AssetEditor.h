#pragma once
#include <memory>
#include <string>

#include "engine/di/IDisposable.h"

namespace carrom {

// An asset opened for editing by the authoring tools; the game never has one, so it stays empty.
template <class T>
class AssetEditor final : public eng::IDisposable {
public:
    AssetEditor() = default;
    explicit AssetEditor(const std::string& /*assetPath*/) {}

    const std::shared_ptr<T> Asset;

    bool IsValid() const { return Asset != nullptr; }
    void Dispose() override {}
};

}  // namespace carrom
