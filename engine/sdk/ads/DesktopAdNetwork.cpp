/*
 * Plays the part of an advertisement network with a single worker thread and a list of timed jobs.
 * Loads, retries and listener callbacks are jobs in that list, while Show calls the presenter on
 * the caller's thread. Each kind of advertisement has one state, moving from Loading to Loaded or
 * NoFill, from Loaded to Showing, and back to Loading after a close or a failed show. One mutex
 * guards the jobs, states and flags, and a second guards the listener. Neither is recursive, so
 * the first is released before a job, the presenter or another locking method is called.
 */
#include "engine/sdk/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace eng::sdk {
namespace {

// The enumerator's value is the slot in _states, so a new kind needs a larger array there as well.
size_t Index(AdType type) {
    return static_cast<size_t>(type);
}

}  // namespace

// The thread starts inside the initializer list and uses the mutex, the job list and the flags at
// once. It must therefore stay the last member declared, so that everything it touches is already
// built.
DesktopAdNetwork::DesktopAdNetwork(AdNetworkSettings settings, std::shared_ptr<IAdPresenter> presenter)
    : _settings(std::move(settings)), _presenter(std::move(presenter)), _thread([this] { Run(); }) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    // Dropped first, so that a presenter closing its advertisement from here on finds the weak
    // pointer empty and does not call OnClosed.
    _alive.reset();
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // Waits for the job that is running, if there is one. Jobs still in the list are dropped
    // without being run.
    _thread.join();
}

void DesktopAdNetwork::SetListener(AdNetworkListener listener) {
    std::lock_guard lock(_listenerMutex);
    _listener = std::move(listener);
}

const AdUnitSettings& DesktopAdNetwork::Unit(AdType type) const {
    switch (type) {
        case AdType::Banner:
            return _settings.banner;
        case AdType::Interstitial:
            return _settings.interstitial;
        case AdType::RewardedVideo:
            break;
    }
    return _settings.rewardedVideo;
}

void DesktopAdNetwork::Initialize(std::string appKey, std::vector<AdType> types) {
    std::vector<std::string> errors;
    // An empty key in the settings accepts whatever key the game passes.
    if (!_settings.appKey.empty() && appKey != _settings.appKey) errors.push_back("Unknown application key " + appKey);
    {
        std::lock_guard lock(_mutex);
        // The first call wins: a later one returns here and reports nothing.
        if (_initialized) return;
        _initialized = true;
    }
    // Queued ahead of the loads. Their jobs are due no earlier and carry higher order numbers, so
    // the listener hears of the initialization before any result, even with a load delay of 0.
    Raise([errors](const AdNetworkListener& listener) {
        if (listener.initialized) listener.initialized(errors);
    });
    if (!errors.empty()) return;
    // A kind listed twice would start two loads. RewardedVideo, Banner, RewardedVideo becomes
    // Banner, RewardedVideo.
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    for (AdType type : types) RequestLoad(type, Unit(type).loadDelayMs);
}

void DesktopAdNetwork::SetMuteVideoWhenCallMuted(bool mute) {
    std::lock_guard lock(_mutex);
    _muteVideo = mute;
}

bool DesktopAdNetwork::MutesVideoWhenCallMuted() const {
    std::lock_guard lock(_mutex);
    return _muteVideo;
}

bool DesktopAdNetwork::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

AdLoadState DesktopAdNetwork::State(AdType type) const {
    std::lock_guard lock(_mutex);
    return _states[Index(type)];
}

bool DesktopAdNetwork::IsLoaded(AdType type) const {
    return State(type) == AdLoadState::Loaded;
}

bool DesktopAdNetwork::IsExpected(AdType type) const {
    const AdLoadState state = State(type);
    return state == AdLoadState::Loaded || state == AdLoadState::Loading || state == AdLoadState::Showing;
}

// Marks the kind as Loading at once, so IsExpected is true throughout the delay, and leaves the
// outcome to a job. Must be called without _mutex held, because both this method and Schedule lock
// it.
void DesktopAdNetwork::RequestLoad(AdType type, int delayMs) {
    {
        std::lock_guard lock(_mutex);
        _states[Index(type)] = AdLoadState::Loading;
    }
    Schedule(delayMs, [this, type] {
        const AdUnitSettings& unit = Unit(type);
        {
            std::lock_guard lock(_mutex);
            // Only a load still awaited may set the outcome. If two loads of one kind overlap, the
            // second finds the state already changed and stops without a second report.
            if (_states[Index(type)] != AdLoadState::Loading) return;
            _states[Index(type)] = unit.fill ? AdLoadState::Loaded : AdLoadState::NoFill;
        }
        if (unit.fill) {
            Raise([type](const AdNetworkListener& l) {
                if (l.loaded) l.loaded(type);
            });
            return;
        }
        Raise([type](const AdNetworkListener& l) {
            if (l.loadFailed) l.loadFailed(type, "No fill");
        });
        // Each retry is a new job that comes back through here, so an unfilled unit keeps trying
        // at this interval. With a delay of 0 it stays at NoFill.
        if (unit.retryDelayMs > 0) RequestLoad(type, unit.retryDelayMs);
    });
}

bool DesktopAdNetwork::Show(AdType type) {
    const AdUnitSettings& unit = Unit(type);
    {
        std::lock_guard lock(_mutex);
        AdLoadState& state = _states[Index(type)];
        if (state != AdLoadState::Loaded) return false;
        // Claimed under the lock before the presenter is called, so a second Show of the same kind
        // gets false instead of presenting twice.
        state = AdLoadState::Showing;
    }
    AdCreative creative{type, unit.headline, unit.body, unit.lengthSeconds};
    bool presented = false;
    if (_presenter && !unit.failShowAfterAccept) {
        try {
            presented =
                type == AdType::Banner
                    ? _presenter->PresentBanner(creative)
                    : _presenter->Present(creative, [this, alive = std::weak_ptr<bool>(_alive), type](bool finished) {
                          if (alive.lock()) OnClosed(type, finished);
                      });
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    }
    if (!presented) {
        // Accepted, then broken down: the advertisement is spent and another one is asked for.
        Raise([type](const AdNetworkListener& l) {
            if (l.showFailed) l.showFailed(type, "The advertisement could not be played");
        });
        RequestLoad(type, unit.loadDelayMs);
        return true;
    }
    // A banner has no close callback that would start the next load, so it goes straight back to
    // Loaded and can be shown again.
    if (type == AdType::Banner) {
        std::lock_guard lock(_mutex);
        _states[Index(type)] = AdLoadState::Loaded;
    }
    Raise([type](const AdNetworkListener& l) {
        if (l.shown) l.shown(type);
    });
    return true;
}

// Reached through the presenter's closed callback. The next load is requested after the reports
// are queued, so its result arrives behind them.
void DesktopAdNetwork::OnClosed(AdType type, bool finished) {
    const bool rewarded = type == AdType::RewardedVideo && finished;
    const int amount = _settings.rewardAmount;
    const std::string currency = _settings.rewardCurrency;
    // A real network tells of the reward before the close.
    Raise([type, finished, rewarded, amount, currency](const AdNetworkListener& l) {
        if (rewarded && l.rewarded) l.rewarded(amount, currency);
        if (l.closed) l.closed(type, type == AdType::RewardedVideo ? finished : true);
    });
    RequestLoad(type, Unit(type).loadDelayMs);
}

void DesktopAdNetwork::HideBanner() {
    if (_presenter) _presenter->HideBanner();
}

// Queues the callback instead of calling it, so the listener runs on the worker thread and not
// inside the call that caused the report. The listener mutex is held meanwhile, so a callback must
// not call SetListener: it would wait for a lock its own thread holds.
void DesktopAdNetwork::Raise(std::function<void(const AdNetworkListener&)> call) {
    Schedule(0, [this, call = std::move(call)] {
        std::lock_guard lock(_listenerMutex);
        try {
            call(_listener);
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    });
}

// The order number separates jobs that fall due at the same instant, which then run in the order
// they were scheduled. Negative delays count as 0. All waiters are notified because Run and Flush
// sleep on the same condition variable.
void DesktopAdNetwork::Schedule(int delayMs, std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(
            {Clock::now() + std::chrono::milliseconds(std::max(delayMs, 0)), _nextOrder++, std::move(work)});
    }
    _wake.notify_all();
}

void DesktopAdNetwork::Flush() {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, [&] {
        const auto now = Clock::now();
        // A running job has already left the list, so _busyJobs stands in for it. Called from
        // inside a job this would not return until the network stops, since that job counts as
        // busy.
        return _stopping || (_busyJobs == 0 &&
                             std::none_of(_jobs.begin(), _jobs.end(), [&](const Job& job) { return job.due <= now; }));
    });
}

void DesktopAdNetwork::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // Chosen afresh after each wait, because an earlier job may have been scheduled in the
        // meantime.
        auto next = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == _jobs.end()) {
            _wake.wait(lock);
            continue;
        }
        if (next->due > Clock::now()) {
            // A copy: the wait lets go of the lock, and a job scheduled meanwhile may move the list.
            const auto due = next->due;
            _wake.wait_until(lock, due);
            continue;
        }
        // Moved out and erased before the lock is released: the job may schedule others, and a
        // growing vector would invalidate the iterator.
        std::function<void()> work = std::move(next->work);
        _jobs.erase(next);
        ++_busyJobs;
        lock.unlock();
        work();
        lock.lock();
        --_busyJobs;
        _wake.notify_all();
    }
}

}  // namespace eng::sdk
