#pragma once
#include <memory>

#include "engine/di/IDisposable.h"

namespace carrom {

// One hold on a loaded asset; the owner releases it (Dispose is ReleaseAsset).
template <class T>
class IAssetHandler : public eng::IDisposable {
public:
    // The asset; std::logic_error once released.
    virtual const std::shared_ptr<T>& Asset() const = 0;
    // Gives the asset back to the asset system; later calls do nothing.
    virtual void ReleaseAsset() = 0;
};

}  // namespace carrom
