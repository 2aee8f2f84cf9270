#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng {

// What reading a released (or empty) asset handle throws, as std::logic_error.
inline constexpr const char* ReleasedAssetMessage = "The asset handle has been released.";

// One hold on a loaded asset. Copies share the hold: it ends once, when Release() is first called on
// any copy or when the last copy goes, and gives the asset's reference back to the catalogue. Releasing
// again does nothing; reading the asset afterwards throws.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::string key, std::shared_ptr<T> asset, std::function<void()> release)
        : _state(std::make_shared<State>(std::move(key), std::move(asset), std::move(release))) {}

    // Holds its asset: loaded and not yet released.
    bool IsValid() const { return _state && _state->asset; }
    explicit operator bool() const { return IsValid(); }
    bool IsReleased() const { return !IsValid(); }
    const std::string& Key() const {
        static const std::string none;
        return _state ? _state->key : none;
    }

    const std::shared_ptr<T>& Asset() const {
        if (!IsValid()) throw std::logic_error(ReleasedAssetMessage);
        return _state->asset;
    }
    T& operator*() const { return *Asset(); }
    T* operator->() const { return Asset().get(); }

    void Release() const {
        if (_state) _state->Release();
    }

private:
    struct State {
        State(std::string key_, std::shared_ptr<T> asset_, std::function<void()> release_)
            : key(std::move(key_)), asset(std::move(asset_)), release(std::move(release_)) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { Release(); }

        void Release() {
            if (!asset) return;
            asset.reset();
            auto action = std::exchange(release, nullptr);
            if (action) action();
        }

        std::string key;
        std::shared_ptr<T> asset;
        std::function<void()> release;
    };

    std::shared_ptr<State> _state;
};

}  // namespace eng
