/*
 * Fills the daily-reward screen with one cell per day and handles the tap that collects a reward.
 * Construct settles the two save files and creates the service; showing the screen adds today,
 * builds the cells and scrolls to today's. A tap goes through CollectAsync, which has the service
 * pay and save first, and only then updates the button, the popup, the cell and the indicator.
 * Cells and the controller itself can disappear during a wait, so they are held by reference and
 * tested again afterwards.
 */
#include "season/daily/ui/DailyRewardController.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "foundation/game/CarromAnalytics.h"
#include "framework/extras/ScrollViewExtension.h"

namespace carrom {

void DailyRewardController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack::Construct(resolver);
    Construct(resolver.Get<UserSaveFile>(), resolver.Get<DailyRewardSaveFile>(), resolver.Get<RemoteGlobalConfig>());
}

void DailyRewardController::Construct(std::shared_ptr<UserSaveFile> userSaveFile,
                                      std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                                      std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig) {
    _userSaveFile = std::move(userSaveFile);
    // Days whose reward the player's file took as the game ended show collected.
    if (_userSaveFile && dailyRewardSaveFile) DailyRewardService::Settle(*dailyRewardSaveFile, *_userSaveFile);
    // Comes after the settling, because the save file's pointer is moved into the service here.
    _service.emplace(std::move(dailyRewardSaveFile), std::move(remoteGlobalConfig));
}

// The indicator comes from the saved calendar alone: today is added only when the screen opens.
void DailyRewardController::OnCreated() {
    ScreenViewControllerBack::OnCreated();
    UpdateIndicator();
}

// Runs on creation, after today is added and after each payment, so the menu's mark and the
// screen's text follow the same state.
void DailyRewardController::UpdateIndicator() {
    auto* view = View();
    if (!view || !_service) return;
    const bool on = _service->IsIndicatorOn();
    if (auto* indicator = view->Indicator()) indicator->SetActive(on);
    view->ButtonText(on ? "Collect your reward!" : "New reward tomorrow");
}

void DailyRewardController::OnInitialize() {
    if (!_service) return;
    // Today must be added before the indicator and the cells are worked out, or both would show
    // the calendar without it.
    _service->Update(eng::Clock::LocalNow());
    UpdateIndicator();
    if (!_cellTemplate || !_container) return;
    const eng::DateTime today = eng::Clock::LocalNow().Date();
    const auto& culture = eng::text::Culture::Invariant();
    const auto rewards = _service->GetRewards();
    for (size_t p = 0; p < rewards.size(); ++p) {
        const DateDailyReward& day = rewards[p];
        auto* cell = _cellTemplate->Instantiate(_container.Get()).GetComponent<RewardElementView>();
        if (!cell) continue;
        cell->DayNumber(std::to_string(p + 1));
        // The same test as DailyRewardService::RewardOf, so the cell names the currency that will
        // be paid.
        if (day.Reward.Coins <= 0) {
            cell->SetGemsIcon();
            cell->RewardText(eng::text::Format(culture, "{0} Gems", day.Reward.Gems));
        } else {
            cell->SetCoinsIcon();
            cell->RewardText(eng::text::Format(culture, "{0} Coins", day.Reward.Coins));
        }
        if (day.Date().Date().Ticks() == today.Ticks()) {
            cell->AsFocus();
            // Remembered for ShowAsync, which scrolls to it.
            _todayCell = cell;
        }
        if (day.Collected) {
            cell->AsAlreadyCollected();
        } else if (day.Activated) {
            cell->AsCollectable();
            if (auto* button = cell->GetButton()) {
                eng::Ref<RewardElementView> ref(cell);
                // The cell's index is also the day's position in the saved calendar, because
                // GetRewards puts the saved days first and the placeholders after them.
                const int position = static_cast<int>(p);
                button->OnClick().AddListener([this, position, ref] { eng::Forget(CollectAsync(position, ref)); });
            }
        } else {
            cell->AvailableOnText(eng::text::Format(culture, "The reward\nwill open on {0:dd.MM}", day.Date()));
            cell->AsAvailableOn();
        }
    }
}

eng::Task<> DailyRewardController::ShowAsync() {
    eng::Ref<DailyRewardController> self(this);
    ListenForBackButton();
    if (auto* view = View()) {
        eng::Ref<DailyRewardView> shown(view);
        co_await view->ShowAsync();
        if (!self) co_return;
    }
    // Read before Initialize, which would change the answer.
    _firstShow = !IsInitialized();
    Initialize();
    if (_firstShow) {
        // Cells made just now get a frame before the scroll uses their positions. Later shows skip
        // the wait.
        co_await eng::NextFrameAsync(eng::LifetimeOwner(self));
        if (!self) co_return;
    }
    auto* view = View();
    if (auto* scroll = view ? view->ScrollRect() : nullptr; scroll && _todayCell)
        ScrollViewExtension::ScrollTo(*scroll, &_todayCell->GetObject().GetTransform());
}

eng::Task<> DailyRewardController::CollectAsync(int position, eng::Ref<RewardElementView> cell) {
    eng::Ref<DailyRewardController> self(this);
    // The reward is saved with the day's key, then the day collected, before anything is shown: a second
    // tap pays nothing, and a game that ends anywhere between pays it once.
    auto* rewards = _rewardController.Get();
    // The amount is held back from the shown balance only when there is a popup to count it up;
    // without one, nothing would release it later.
    auto reward = _service && _userSaveFile ? _service->Collect(position, *_userSaveFile, rewards != nullptr)
                                            : std::nullopt;
    // No payment was made. If the calendar has the day as collected, for instance because its key
    // was already in the player's file, the cell is brought into line; otherwise it stays as it
    // is.
    if (!reward) {
        if (auto* c = cell.Get(); c && _service && position < static_cast<int>(_service->UserDailyRewards().size()) &&
                                  _service->UserDailyRewards()[position].Collected)
            c->AsAlreadyCollected();
        co_return;
    }
    // Disabled before the popup is awaited, so the button cannot be tapped again while the amount
    // counts up.
    if (auto* c = cell.Get())
        if (auto* button = c->GetButton()) button->SetInteractable(false);
    // Reached only after a real payment, so a refused tap is not reported as earnings.
    CarromAnalytics::ReportEarnVirtualCurrency("DailyReward", reward->type, reward->value, _userSaveFile->Data().Stats);
    // The popup counts up what the collection held back.
    if (rewards) co_await rewards->ShowHeldBackRewardAsync(*reward);
    if (!self) co_return;
    // The cell is looked up afresh, as it may have gone while the popup was open.
    if (auto* c = cell.Get()) c->AsAlreadyCollected();
    UpdateIndicator();
}

}  // namespace carrom
