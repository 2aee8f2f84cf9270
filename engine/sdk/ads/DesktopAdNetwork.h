#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sdk/ads/AdNetworkSettings.h"
#include "engine/sdk/ads/IAdNetwork.h"
#include "engine/sdk/ads/IAdPresenter.h"

namespace eng::sdk {

enum class AdLoadState { NotRequested, Loading, Loaded, NoFill, Showing };

// The advertisement network of the desktop build: house advertisements filled and loaded as its
// settings say, shown by a presenter in the game window, and reported from a thread of its own.
class DesktopAdNetwork final : public IAdNetwork {
public:
    DesktopAdNetwork(AdNetworkSettings settings, std::shared_ptr<IAdPresenter> presenter);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetListener(AdNetworkListener listener) override;
    void Initialize(std::string appKey, std::vector<AdType> types) override;
    void SetMuteVideoWhenCallMuted(bool mute) override;
    bool IsLoaded(AdType type) const override;
    bool IsExpected(AdType type) const override;
    bool Show(AdType type) override;
    void HideBanner() override;

    AdLoadState State(AdType type) const;
    bool IsInitialized() const;
    bool MutesVideoWhenCallMuted() const;
    // Blocks until the network's thread has handled everything due by now (tests).
    void Flush();

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> work;
    };

    const AdUnitSettings& Unit(AdType type) const;
    // Runs on the network's thread at `due`.
    void Schedule(int delayMs, std::function<void()> work);
    void Raise(std::function<void(const AdNetworkListener&)> call);
    void RequestLoad(AdType type, int delayMs);
    void OnClosed(AdType type, bool finished);
    void Run();

    AdNetworkSettings _settings;
    std::shared_ptr<IAdPresenter> _presenter;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Job> _jobs;
    uint64_t _nextOrder = 0;
    bool _stopping = false;
    bool _initialized = false;
    bool _muteVideo = false;
    int _busyJobs = 0;
    std::array<AdLoadState, 3> _states{AdLoadState::NotRequested, AdLoadState::NotRequested, AdLoadState::NotRequested};
    // Held while a listener runs, so that SetListener waits for a callback in flight.
    std::mutex _listenerMutex;
    AdNetworkListener _listener;
    // An advertisement still on screen when the network goes closes into nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::thread _thread;
};

}  // namespace eng::sdk
