#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/assets/IAssetHandler.h"

namespace carrom {

// Holds one loaded asset until it is released; `releaseAction` gives it back to the asset system,
// at most once. A handler dropped without a release gives the asset back too.
template <class T>
class AssetHandler final : public IAssetHandler<T> {
public:
    // `group` only labels the load in messages; empty when the load named none.
    AssetHandler(std::string id, std::string group, std::shared_ptr<T> asset, std::function<void()> releaseAction)
        : _releaseAction(std::move(releaseAction)),
          _id(std::move(id)),
          _group(std::move(group)),
          _asset(std::move(asset)) {}
    ~AssetHandler() override { ReleaseAsset(); }
    AssetHandler(const AssetHandler&) = delete;
    AssetHandler& operator=(const AssetHandler&) = delete;

    const std::shared_ptr<T>& Asset() const override {
        if (!_asset)
            throw std::logic_error("Attempt to get a released asset. Type: T, Id:" + _id + ", Group: " + _group);
        return _asset;
    }
    void ReleaseAsset() override {
        if (!_asset) return;
        if (auto release = std::exchange(_releaseAction, nullptr)) release();
        _asset.reset();
    }
    void Dispose() override { ReleaseAsset(); }

    const std::string& Id() const { return _id; }
    const std::string& Group() const { return _group; }

private:
    std::function<void()> _releaseAction;
    std::string _id;
    std::string _group;
    std::shared_ptr<T> _asset;
};

}  // namespace carrom
