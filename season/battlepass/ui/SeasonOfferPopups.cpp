/*
 * Drives three season popups: one gives season points for a rewarded video, one lists the premium
 * rewards and buys the pass, and one describes the season and can open the purchase. Click
 * listeners are added when the parts are set and removed in OnDestroyed. A popup may be destroyed
 * while one of its coroutines waits, so what is needed afterwards is copied into locals first, and
 * a reference to the popup is checked before its members are used again.
 */
#include "season/battlepass/ui/SeasonOfferPopups.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "season/battlepass/RewardCode.h"
#include "season/battlepass/SeasonTitle.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "store/billing/PurchaseOutcome.h"

namespace carrom {
namespace {

// Formats with invariant culture; a format that does not parse is logged and `fallback` shown, so
// a bad text setting cannot stop a popup from opening.
std::string FormatOr(const std::string& format, const std::string& fallback, const auto&... args) {
    try {
        return eng::text::Format(eng::text::Culture::Invariant(), format, args...);
    } catch (const eng::text::FormatError& error) {
        eng::EngineLog::Exception(error);
        return fallback;
    }
}

}  // namespace

// --- Extra points ---------------------------------------------------------------------------------------

void ExtraPointsPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    SetServices(resolver.TryGet<BattlePassEngine>(), resolver.TryGet<IRewardAdsService>());
}

void ExtraPointsPopup::SetServices(std::shared_ptr<BattlePassEngine> battlePassEngine,
                                   std::shared_ptr<IRewardAdsService> adsService) {
    _battlePassEngine = std::move(battlePassEngine);
    _adsService = std::move(adsService);
}

void ExtraPointsPopup::SetWatchButton(eng::Button* button) {
    _watchButton = button;
    if (button) button->OnClick().AddListener([this] { ShowAd(); });
}

void ExtraPointsPopup::OnDestroyed() {
    if (auto* button = _watchButton.Get()) button->OnClick().RemoveAllListeners();
    PopupView::OnDestroyed();
}

eng::Task<> ExtraPointsPopup::ShowAsync(eng::CancellationToken ct) {
    if (_battlePassEngine) {
        const int points = _battlePassEngine->ExtraPoints();
        // The texts are set before the base class shows the popup, so it does not appear with the
        // template's words. If the message format is broken, the bare season title stands in for
        // it.
        SetText(FormatOr(MessageFormat, _battlePassEngine->SeasonTitle(), _battlePassEngine->SeasonTitle()),
                FormatOr(PointsFormat, std::to_string(points), points));
    }
    co_await PopupView::ShowAsync(std::move(ct));
}

void ExtraPointsPopup::ShowAd() {
    if (!_adsService) return;
    eng::Ref<ExtraPointsPopup> self(this);
    // No video to show: the service answers with its fail popup and this one stays open.
    _adsService->ShowRewarded(
        [self] {
            // The video can outlast the popup, so the callback holds a reference and not a bare
            // pointer.
            if (self) eng::Forget(self->OnAdsShownAsync());
        },
        nullptr);
}

eng::Task<> ExtraPointsPopup::OnAdsShownAsync() {
    // Held locally because this popup may be gone once CloseAsync returns; nothing after that
    // await reads a member.
    auto engine = _battlePassEngine;
    eng::Ref<ExtraPointsPopup> self(this);
    if (_pointsSound) SoundManager::Play(*_pointsSound, 1);
    // The popup closes first, so the points count up on the screen behind it and not underneath
    // it.
    co_await CloseAsync();
    // The points are the video's: they are given even when the scene went meanwhile.
    if (engine) engine->AddSeasonPoints(AddSeasonPointsMessage(engine->ExtraPoints(), false));
}

// --- Premium purchase -----------------------------------------------------------------------------------

void PurchasePremiumPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    SetServices(resolver.TryGet<BillingFacade>(), resolver.TryGet<RemoteGlobalConfig>(),
                resolver.TryGet<UserSaveFile>(), resolver.TryGet<BattlePassSaveFile>(),
                resolver.TryGet<BattlePassEngine>(), resolver.TryGet<IEventBus>());
    _skinInfo = resolver.TryGet<SkinInfo>();
}

void PurchasePremiumPopup::SetServices(std::shared_ptr<BillingFacade> billingFacade,
                                       std::shared_ptr<RemoteGlobalConfig> config,
                                       std::shared_ptr<UserSaveFile> userSaveFile,
                                       std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                                       std::shared_ptr<BattlePassEngine> battlePassEngine,
                                       std::shared_ptr<IEventBus> eventBus) {
    _billingFacade = std::move(billingFacade);
    _remoteGlobalConfig = std::move(config);
    _userSaveFile = std::move(userSaveFile);
    _battlePassSaveFile = std::move(battlePassSaveFile);
    _battlePassEngine = std::move(battlePassEngine);
    _globalBus = std::move(eventBus);
}

void PurchasePremiumPopup::SetParts(eng::SceneObject* content, const eng::Template* cell, eng::Button* purchaseButton,
                                    eng::Text* price) {
    _content = content;
    _cellTemplate = cell;
    _purchaseButton = purchaseButton;
    _price = price;
    if (purchaseButton) purchaseButton->OnClick().AddListener([this] { eng::Forget(OnPurchaseButtonAsync()); });
}

void PurchasePremiumPopup::OnDestroyed() {
    // Cancelling keeps a ShowAsync still waiting from starting the scroll.
    if (_cts) _cts->Cancel();
    _scrollRun.Kill();
    if (auto* button = _purchaseButton.Get()) button->OnClick().RemoveAllListeners();
    PopupView::OnDestroyed();
}

eng::Task<> PurchasePremiumPopup::ShowAsync(eng::CancellationToken ct) {
    // Each showing has its own source, so cancelling one at its close leaves the next showing's
    // token untouched.
    _cts = std::make_shared<eng::CancellationTokenSource>();
    // Opened from other popups (the season information, a claim's offer): it shows over them.
    if (auto* parent = GetObject().Parent())
        GetObject().SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    // Not awaited: the popup opens at once and the price appears when the store has answered.
    eng::Forget(SetPriceAsync());
    const int rewards = BuildRewards();
    eng::Ref<PopupView<>> self(this);
    // Taken before the await, since `_cts` cannot be read if the popup is destroyed meanwhile.
    auto token = _cts->Token();
    if (auto* scroll = _scroll.Get()) {
        // Scrolling is locked at the start of the list until the popup is fully shown, so the run
        // below begins from the first cell.
        scroll->SetHorizontal(false);
        scroll->SetHorizontalNormalizedPosition(0);
    }
    co_await PopupView::ShowAsync(std::move(ct));
    // Two ways to end early: the popup was destroyed, or it still exists but was closed while
    // appearing.
    if (!self || token.IsCancellationRequested()) co_return;
    // Once shown, the list runs from its start to its end, a tenth of a second a reward.
    if (auto* scroll = _scroll.Get()) {
        scroll->SetHorizontal(true);
        eng::Ref<eng::ScrollView> list(scroll);
        // With 12 rewards the run takes 1.2 seconds. The getter and setter go through a reference
        // to the list, as the tween may tick after the list has gone.
        _scrollRun = eng::Tweens::To<float>([list] { return list ? list->HorizontalNormalizedPosition() : 0.f; },
                                            [list](float v) {
                                                if (list) list->SetHorizontalNormalizedPosition(v);
                                            },
                                            1.f, 0.1f * static_cast<float>(rewards));
        // Ties the tween to the popup's object, besides the explicit kills on closing and on
        // destruction.
        _scrollRun.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    }
}

eng::Task<> PurchasePremiumPopup::SetPriceAsync() {
    BillingFacade* billing = _billingFacade.get();
    // This copy keeps the configuration alive across the wait, and with it the product id read by
    // reference below.
    auto config = _remoteGlobalConfig;
    if (!billing || !config) co_return;
    eng::Ref<PurchasePremiumPopup> self(this);
    co_await billing->WaitInitialize();
    // When the store failed to start, the label keeps the text it had.
    if (!self || billing->InitStatus() != BillingInitStatus::Success) co_return;
    const std::string& id = config->Data().BattlePassConfig.PremiumPassProductId;
    auto product = billing->GetProduct(id);
    if (!product) {
        eng::EngineLog::Message("[Purchase Premium Popup] Null billing product " + id);
        co_return;
    }
    const auto& meta = product->MetaData();
    // If the price format is broken, the store's own localized price is shown as it is.
    if (auto* price = _price.Get())
        price->SetText(FormatOr(PriceTextFormat, meta.LocalizedPriceString, meta.LocalizedPrice, meta.IsoCurrencyCode));
}

// One cell per currency with its sum, one per kind of chest with its count, one per avatar; the reached
// stages' group first.
int PurchasePremiumPopup::BuildRewards() {
    // Old cells go first, so a popup shown again does not list its rewards twice.
    ClearRewards();
    if (!_battlePassEngine || !_cellTemplate || !_content) return 0;
    std::vector<StageReward> available, unavailable;
    _battlePassEngine->GetPremiumRewards(available, unavailable);
    // Makes one cell under the content and remembers it for ClearRewards.
    auto add = [this](const std::string& type, int amount, bool isAvailable, const std::string& description) {
        auto& object = _cellTemplate->Instantiate(_content.Get());
        auto* cell = object.GetComponent<SeasonRewardController>();
        if (!cell) return;
        cell->SetSkinInfo(_skinInfo);
        cell->Initialize(type, amount, isAvailable, description);
        _controllers.emplace_back(cell);
    };
    for (int group = 0; group < 2; ++group) {
        const auto& rewards = group == 0 ? available : unavailable;
        const bool isAvailable = group == 0;
        for (const char* code : {RewardCode::Coins, RewardCode::Gems, RewardCode::LuckyShot}) {
            // Coin rewards of 100 and 250 in one group become a single cell of 350; a currency the
            // group lacks gets no cell.
            int sum = 0;
            for (const auto& r : rewards)
                if (r.Type == code) sum += r.Amount;
            if (sum > 0) add(code, sum, isAvailable, "");
        }
        // A vector rather than a map, so the kinds stay in the order in which they first appear:
        // chests A, B, A give A with 2, then B with 1.
        std::vector<std::pair<std::string, int>> chests;
        for (const auto& r : rewards) {
            if (r.Type != RewardCode::Chest) continue;
            auto it =
                std::find_if(chests.begin(), chests.end(), [&](const auto& c) { return c.first == r.Description; });
            if (it == chests.end())
                chests.emplace_back(r.Description, 1);
            else
                ++it->second;
        }
        for (const auto& [type, count] : chests) add(RewardCode::Chest, count, isAvailable, type);
        // Avatars are not merged: each has its own description, and the amount is passed as 0
        // because there is nothing to count.
        for (const auto& r : rewards)
            if (r.Type == RewardCode::Avatar) add(RewardCode::Avatar, 0, isAvailable, r.Description);
    }
    // Counts rewards, not cells: three coin rewards add 3 even when they share one cell. ShowAsync
    // derives the scroll time from it.
    return static_cast<int>(available.size() + unavailable.size());
}

void PurchasePremiumPopup::ClearRewards() {
    // A cell may already have been destroyed with its parent; its reference is then empty and is
    // skipped.
    for (auto& cell : _controllers)
        if (auto* c = cell.Get()) c->GetObject().Destroy();
    _controllers.clear();
}

eng::Task<> PurchasePremiumPopup::CloseAsync() {
    // Cancelled before anything else, so that a ShowAsync resuming during the close does not start
    // the scroll again.
    if (_cts) _cts->Cancel();
    _scrollRun.Kill();
    eng::Ref<PurchasePremiumPopup> self(this);
    if (auto* scroll = _scroll.Get()) {
        scroll->SetHorizontal(false);
        scroll->SetHorizontalNormalizedPosition(0);
    }
    co_await PopupView::CloseAsync();
    if (!self) co_return;
    // The cells stay until the closing has finished, so the list does not empty while it is still
    // in view.
    ClearRewards();
}

eng::Task<> PurchasePremiumPopup::OnPurchaseButtonAsync() {
    // One purchase at a time: a second tap while the store asks changes nothing.
    if (_purchasing || !_remoteGlobalConfig) co_return;
    // Once the season has ended (or the pass is owned) the pass is not sold: the popup closes unsold.
    if (_battlePassEngine && !_battlePassEngine->SellsPremium()) {
        // Answers No, so a caller waiting for the result does not take the closing for a purchase.
        CloseWithResult(PopupResult::No);
        co_return;
    }
    // Set before the first await, so a tap that comes while the store works finds it already true.
    _purchasing = true;
    eng::Ref<PurchasePremiumPopup> self(this);
    eng::Task<PurchaseStatus> purchase =
        PurchasePass(_remoteGlobalConfig->Data().BattlePassConfig.PremiumPassProductId);
    const PurchaseStatus status = co_await std::move(purchase);
    // Nothing is lost when the popup has gone: PurchasePass has granted the pass by the time it
    // returns.
    if (!self) co_return;
    // Cleared whatever the outcome. After a cancelled or failed purchase the popup stays open and
    // the button works again.
    _purchasing = false;
    if (status == PurchaseStatus::Success) CloseWithResult(PopupResult::Yes);
}

eng::Task<PurchaseStatus> PurchasePremiumPopup::PurchasePass(std::string productId) {
    // The store holds this purchase's continuation: a shared hold on the store from here would keep both
    // alive for ever if the game went during the purchase, and a bare pointer would dangle.
    std::weak_ptr<BillingFacade> store = _billingFacade;
    // Used only up to the await, while the member still holds the store.
    BillingFacade* billing = _billingFacade.get();
    // The save files and the bus are held by this coroutine, so a purchase that completes after
    // the popup has closed can still be granted and reported without touching a member.
    auto passFile = _battlePassSaveFile;
    auto save = _userSaveFile;
    auto bus = _globalBus;
    if (!billing) {
        eng::EngineLog::Error("[Purchase Premium Popup] no store to buy the pass from");
        // The attempt is reported even without a store, with no product and with empty statistics.
        if (bus) ReportPurchaseOutcome(PurchaseStatus::FailBillingUnavailable, nullptr, UserStats{}, bus.get());
        co_return PurchaseStatus::FailBillingUnavailable;
    }
    // Looked up before the purchase, so the report has the product without asking the store again
    // afterwards.
    auto product = billing->GetProduct(productId);
    // The weak pointer is handed on, so the waiting purchase does not own the store.
    eng::Task<PurchaseStatus> wizard = PurchaseUnheldAsync(std::move(store), productId);
    const PurchaseStatus status = co_await std::move(wizard);
    // The pass is granted and saved before anything else is awaited: the store hears the purchase is done
    // only once this has run.
    if (status == PurchaseStatus::Success && passFile) BattlePassSaveFile::GrantPremiumPass(*passFile);
    eng::EngineLog::Message("[Purchase Premium Popup] " + productId + ": " +
                            std::string(BillingEnumExtension::Name(status)));
    ReportPurchaseOutcome(status, product.get(), save ? save->Data().Stats : UserStats{}, bus.get());
    co_return status;
}

// --- Season info ----------------------------------------------------------------------------------------

void SeasonInfoPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    _battlePassEngine = resolver.TryGet<BattlePassEngine>();
    if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
}

void SeasonInfoPopup::SetButtons(eng::Button* okButton, eng::Button* purchaseButton) {
    _okButton = okButton;
    _purchaseButton = purchaseButton;
    if (purchaseButton) purchaseButton->OnClick().AddListener([this] { OnPurchaseButton(); });
}

void SeasonInfoPopup::OnDestroyed() {
    if (auto* button = _purchaseButton.Get()) button->OnClick().RemoveAllListeners();
    PopupView::OnDestroyed();
}

eng::Task<> SeasonInfoPopup::ShowAsync(eng::CancellationToken ct) {
    if (_battlePassEngine) {
        // Ownership is read anew at each showing and picks one of two buttons: OK for an owner,
        // purchase for everyone else.
        const bool owned = _battlePassEngine->OwnsBattlePass();
        SetText(SeasonTitle::Shown(_battlePassEngine->SeasonTitle()), DescriptionText());
        if (auto* ok = _okButton.Get()) ok->GetObject().SetActive(owned);
        if (auto* buy = _purchaseButton.Get()) buy->GetObject().SetActive(!owned);
    }
    co_await PopupView::ShowAsync(std::move(ct));
}

void SeasonInfoPopup::OnPurchaseButton() {
    // The purchase popup opens over this one. Its result is not needed here, because PurchasePass
    // grants the pass itself.
    if (auto* popups = _popupController.Get()) eng::Forget(popups->ShowPopUpAsync<PurchasePremiumPopup>({}));
}

}  // namespace carrom
