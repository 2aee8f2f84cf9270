/*
 * Loads the leaderboards against a countdown and lets the player retry when the answer is late.
 * Each attempt runs a load and a count side by side, each holding the source that cancels the
 * other: an answer in time stops the count, and a count that runs out stops the load and opens the
 * connection popup. The attempt is over when the first branch ends, and that can be the cancelled
 * one, so the popup may still be open by then. The button class at the end opens a popup of its
 * own and does not start a load.
 */
#include "social/leaderboard/LeaderBoard.h"

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

namespace {

// One branch of an attempt: tells the attempt when it ends, however it ends. A branch stopped by its
// own token ends quietly.
eng::Task<> RunBranch(eng::Task<> branch, eng::CompletionSource<> ended) {
    try {
        co_await std::move(branch);
    } catch (const eng::OperationCanceledException&) {
    } catch (...) {
        // A failure has to end the wait too, or TryResponse would go on waiting for the other
        // branch. The error itself stays with the forgotten task and does not reach TryResponse.
        ended.TrySetResult();
        throw;
    }
    // Both branches share this source, so the second one to end finds it already completed; hence
    // the Try form.
    ended.TrySetResult();
}

}  // namespace

void LeaderBoard::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<ILeaderboardService>(), resolver.TryGet<PopupController>());
}

void LeaderBoard::SetServices(std::shared_ptr<ILeaderboardService> service, std::shared_ptr<PopupController> popups) {
    // A null argument keeps the service already held, so Construct cannot wipe one that was set
    // earlier.
    if (service) _leaderboardService = std::move(service);
    if (popups) _popupController = std::move(popups);
}

eng::Task<> LeaderBoard::ShowAsync() {
    eng::Ref<LeaderboardsController> controller = _controller;
    if (auto* c = controller.Get()) {
        auto show = c->ShowAsync();
        co_await std::move(show);
    }
}

eng::Task<> LeaderBoard::InitiateContext(LoadingScreenController& loadingScreen, eng::CancellationToken) {
    _loadingScreenController = &loadingScreen;
    return TryResponse();
}

eng::Task<> LeaderBoard::RefreshContext(LoadingScreenController& loadingScreen, eng::CancellationToken) {
    _loadingScreenController = &loadingScreen;
    return TryResponse();
}

eng::Task<> LeaderBoard::TryResponse() {
    // Each attempt has its own sources, so a cancellation in one does not reach the attempt a
    // retry starts.
    eng::CancellationTokenSource loadSource, countSource;
    eng::CompletionSource<> firstEnded;
    auto load = LoadDataAsync(countSource, loadSource.Token());
    auto runLoad = RunBranch(std::move(load), firstEnded);
    eng::Forget(std::move(runLoad));
    auto count = DoCountAsync(_responseTime, loadSource, countSource.Token());
    auto runCount = RunBranch(std::move(count), firstEnded);
    eng::Forget(std::move(runCount));
    auto ended = firstEnded.Task();
    co_await std::move(ended);
}

eng::Task<> LeaderBoard::LoadDataAsync(eng::CancellationTokenSource countSource, eng::CancellationToken loadToken) {
    // The board may be destroyed during an await, so self is tested after each one before members
    // are used again.
    eng::Ref<LeaderBoard> self(this);
    if (!_leaderboardService) throw std::logic_error("LeaderBoard has no leaderboard service");
    auto get = _leaderboardService->GetLeaderboardListsAsync(loadToken);
    LeaderboardResponse answer = co_await std::move(get);
    // The count ran out first: the player has the popup, and this answer is too late.
    if (loadToken.IsCancellationRequested()) throw eng::OperationCanceledException(loadToken);
    // Stops the count before the board is shown, so a slow show cannot bring up the connection
    // popup. It stands ahead of the self test because the count has to stop even when this object
    // is gone.
    countSource.Cancel();
    if (!self) co_return;
    eng::Ref<LeaderboardsController> controller = _controller;
    if (auto* c = controller.Get()) {
        c->InitiateContext(answer);
        auto show = c->ShowAsync();
        co_await std::move(show);
    }
    if (!self) co_return;
    if (auto* loading = _loadingScreenController.Get()) loading->Hide();
}

eng::Task<> LeaderBoard::DoCountAsync(int seconds, eng::CancellationTokenSource loadSource,
                                      eng::CancellationToken countToken) {
    eng::Ref<LeaderBoard> self(this);
    // The delay is given in milliseconds: 10 seconds are passed as 10000.0.
    auto wait = eng::DelayAsync(double(seconds) * 1000.0, countToken);
    co_await std::move(wait);
    // Covers a wait that returns normally although the load has already answered; without it the
    // popup could open over a loaded board.
    if (countToken.IsCancellationRequested()) throw eng::OperationCanceledException(countToken);
    // Cancelled before the popup opens, so an answer that arrives while the player decides is
    // dropped by LoadDataAsync.
    loadSource.Cancel();
    if (!self || !_popupController) co_return;
    auto popup = _popupController->ShowPopUpWithResultAsync<ConnectionLostPopup>(countToken);
    PopupResult result = co_await std::move(popup);
    if (!self) co_return;
    if (result == PopupResult::Cancel)
        CancelResponse();
    else if (result == PopupResult::Yes)
        RetryResponse();
}

void LeaderBoard::CancelResponse() {
    if (auto* loading = _loadingScreenController.Get()) loading->Hide();
    if (auto* c = _controller.Get()) eng::Forget(c->HideAsync());
}

void LeaderBoard::RetryResponse() {
    // Not awaited, so the count that asked the player can end while the new attempt runs with the
    // same loading screen.
    eng::Forget(TryResponse());
}

void TapLeaderBoardButton::OnCreated() {
    // Placed on a button's own object, it answers that button.
    if (!_button) _button = GetObject().GetComponent<eng::Button>();
    if (auto* button = _button.Get()) _click = button->OnClick().AddListener([this] { ShowLeaderBoardOnClick(); });
}

void TapLeaderBoardButton::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_click);
}

// Without a popup controller the click does nothing.
void TapLeaderBoardButton::ShowLeaderBoardOnClick() {
    if (_popupController) eng::Forget(_popupController->ShowPopUpAsync<ComingSoonPopup>({}));
}

}  // namespace carrom
