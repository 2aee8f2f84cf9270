#pragma once
#include <any>
#include <string>
#include <utility>

namespace carrom {

// An asset named in a view's settings. Its run-time key is what the asset system looks the asset up by;
// the keyed system takes text keys only.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::any runtimeKey) : _runtimeKey(std::move(runtimeKey)) {}
    explicit AssetReference(std::string key) : _runtimeKey(std::move(key)) {}

    const std::any& RuntimeKey() const { return _runtimeKey; }

private:
    std::any _runtimeKey;
};

}  // namespace carrom
