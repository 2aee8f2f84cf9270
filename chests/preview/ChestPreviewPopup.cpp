/*
 * Fills the chest preview from one slot and keeps it current while it lives. Initialize stores the
 * slot index and hands the chest's data to the parts, which appear at once, without animation.
 * Later a refresh message re-reads the same slot for the buttons and the countdown, this time
 * animated, and a cleared chest closes the popup. The subscriptions need both the event bus and
 * the creation hook, which may come in either order, and are undone on destruction.
 */
#include "chests/preview/ChestPreviewPopup.h"

#include "chests/ClearChestMessage.h"
#include "chests/RefreshChestsMessage.h"
#include "engine/di/Resolver.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/log/LogManager.h"

namespace carrom {

void CornerHolderView::Initialize(int index) {
    // Lights the one corner whose position equals the index; an index outside the list turns them
    // all off.
    for (size_t i = 0; i < _corners.size(); ++i)
        if (auto* corner = _corners[i].Get()) corner->SetActive(static_cast<int>(i) == index);
}

void ButtonsContainer::Initialize(int index, bool fromButton) {
    for (auto& button : _chestButtons)
        if (button) button->Initialize(index, fromButton);
}

void UnlockingContainer::Construct(eng::Resolver& resolver) {
    _chestEngine = resolver.Get<ChestEngine>();
}

void UnlockingContainer::Initialize(int index, bool fromButton) {
    // Full size when the preview opens; otherwise 0.3, the starting point from which ShowAsync
    // grows it to 1.
    float scale = fromButton ? 1.0f : 0.3f;
    GetTransform().SetLocalScale({scale, scale, scale});
    auto& slots = _chestEngine->GetChestData(false).ChestSaves;
    // The index is checked before the slot is read, so a bad one just hides the countdown. A plain
    // Unlocking slot is left out because UnlockingButtonController shows its time.
    bool counting =
        index >= 0 && index < static_cast<int>(slots.size()) &&
        (slots[index].ChestState == ChestState::SkipHours || slots[index].ChestState == ChestState::OpenWithAd);
    GetObject().SetActive(counting);
    if (counting)
        if (auto* timer = _timerObject.Get()) timer->Setup(slots[index].DateTimeSave.TimeRemainsFromNow());
}

eng::Task<> UnlockingContainer::ShowAsync(int index, eng::CancellationToken ct) {
    // Initialize must come first: it sets the small scale and the timer. OutBack carries the scale
    // a little past 1 before it settles.
    Initialize(index, false);
    co_await eng::Tweens::Scale(GetTransform(), 1.0f, 0.4f).SetEase(eng::Ease::OutBack).AwaitAsync(ct);
}

// A maximum of 5 with a minimum of 2 reads "X2-5"; a maximum of 300 with a minimum of 0 reads
// "300". The element is switched on again at the end because an earlier chest may have hidden it.
void RewardElement::Initialize(int maxAmount, int minAmount) {
    if (maxAmount <= 0) {
        GetObject().SetActive(false);
        return;
    }
    if (auto* amount = _amount.Get())
        amount->SetText(minAmount != 0 ? "X" + std::to_string(minAmount) + "-" + std::to_string(maxAmount)
                                       : std::to_string(maxAmount));
    GetObject().SetActive(true);
}

void RewardsContainer::Initialize(const ChestReward& chestReward) {
    // Coins and gems come only from entries of their own: a chest without one shows none, whatever its
    // ranges say.
    auto holds = [&chestReward](const char* skin) {
        // An entry in either list counts. Pieces need no entry: their range alone decides whether
        // they show.
        for (const auto* items : {&chestReward.Items, &chestReward.ExtraItems})
            for (const ChestRewardItem& item : *items)
                if (item.Skin == skin) return true;
        return false;
    };
    if (auto element = _coinsReward) element->Initialize(holds("Coins") ? chestReward.CoinsMax : 0, 0);
    if (auto element = _gemsReward) element->Initialize(holds("Gems") ? chestReward.GemsMax : 0, 0);
    if (auto element = _piecesReward) element->Initialize(chestReward.PiecesMax, chestReward.PiecesMin);
}

void CardsContainer::Initialize(const std::vector<GuaranteedPiece>& pieces) {
    // Too many pieces are logged and the cards are left untouched; an empty list hides the whole
    // container.
    if (pieces.size() > 2) {
        LogManager::Current()
            .GetLogger(typeid(CardsContainer))
            ->Error("Too much guaranteed pieces: " + std::to_string(pieces.size()));
        return;
    }
    if (pieces.empty()) {
        GetObject().SetActive(false);
        return;
    }
    for (size_t i = 0; i < _cards.size(); ++i) {
        bool used = i < pieces.size();
        if (auto holder = _cards[i].holder) holder->SetActive(used);
        if (!used) continue;
        // The cards shown stand side by side around the popup's middle, a lone one in it.
        if (auto holder = _cards[i].holder) {
            auto& rect = eng::RectTransform::Of(*holder);
            // Two cards stand at (0 - 0.5) * 400 = -200 and (1 - 0.5) * 400 = 200, a lone one at
            // 0. The list is not empty here, so size() - 1 cannot wrap. The height set in the
            // scene is kept.
            const float x = (float(i) - float(pieces.size() - 1) / 2) * CardSpacing;
            rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
        }
        if (auto text = _cards[i].rarity) text->SetText("x" + std::to_string(pieces[i].Amount));
        if (auto text = _cards[i].multiplier) text->SetText(pieces[i].Rarity);
    }
    GetObject().SetActive(true);
}

void ChestPreviewPopup::Construct(eng::Resolver& resolver) {
    PreviewPopupView<ChestPreviewPopupData>::Construct(resolver);
    Construct(resolver.Get<ChestEngine>(), resolver.Get<IEventBus>());
}

void ChestPreviewPopup::Construct(std::shared_ptr<ChestEngine> chestEngine, std::shared_ptr<IEventBus> eventBus) {
    _chestEngine = std::move(chestEngine);
    _eventBus = std::move(eventBus);
    // Before creation this is skipped, and OnCreated subscribes instead.
    if (_created) Subscribe();
}

// A popup made at run time is injected after its creation hook: it subscribes whichever comes last.
void ChestPreviewPopup::Subscribe() {
    // Without a bus there is nothing to subscribe to yet; with tokens already held, a repeated
    // call would make each message run its handler twice.
    if (!_eventBus || !_subscriptions.empty()) return;
    _subscriptions.push_back(_eventBus->Subscribe<RefreshChestsMessage>([this] { RefreshPopup(); }));
    _subscriptions.push_back(_eventBus->Subscribe<ClearChestMessage>([this] { CloseOnReadyChest(); }));
}

void ChestPreviewPopup::OnCreated() {
    _created = true;
    Subscribe();
    PreviewPopupView<ChestPreviewPopupData>::OnCreated();
}

void ChestPreviewPopup::OnDestroyed() {
    // Tokens are matched to message types by position, so this must follow the order in Subscribe,
    // and another subscription there needs its own line and a new count here. The handlers capture
    // this popup's bare pointer and must not outlive it.
    if (_eventBus && _subscriptions.size() == 2) {
        _eventBus->Unsubscribe<RefreshChestsMessage>(_subscriptions[0]);
        _eventBus->Unsubscribe<ClearChestMessage>(_subscriptions[1]);
    }
    _subscriptions.clear();
    PreviewPopupView<ChestPreviewPopupData>::OnDestroyed();
}

// The flag falls only once the base class has finished closing, just as ShowAsync raises it only
// after the base has finished showing.
eng::Task<> ChestPreviewPopup::CloseAsync() {
    co_await PreviewPopupView<ChestPreviewPopupData>::CloseAsync();
    _isShown = false;
}

eng::Task<> ChestPreviewPopup::ShowAsync(eng::CancellationToken ct) {
    co_await PreviewPopupView<ChestPreviewPopupData>::ShowAsync(ct);
    _isShown = true;
}

void ChestPreviewPopup::Initialize(const ChestPreviewPopupData& chestPopupData) {
    _index = chestPopupData.ChestIndex;
    auto& slots = _chestEngine->GetChestData(true).ChestSaves;
    // The index is stored even when the slot has no chest, but then the parts keep their former
    // content.
    if (_index < 0 || _index >= static_cast<int>(slots.size()) || !slots[_index].ChestData) return;
    const ChestData& chest = *slots[_index].ChestData;
    if (auto* text = _parts.description.Get()) text->SetPlainText(chest.League + "\n" + chest.Type + " Chest");
    if (auto part = _parts.cornerHolderView) part->Initialize(_index);
    if (auto part = _parts.buttonsContainer) part->Initialize(_index, true);
    if (auto part = _parts.unlockingContainer) part->Initialize(_index, true);
    if (auto part = _parts.rewardContainer) part->Initialize(chest.Reward);
    if (auto part = _parts.cardsContainer) part->Initialize(chest.Reward.GuaranteedPieces);
    for (auto& picture : _parts.chests)
        if (picture) picture->Setup(chest.Type);
}

// Only what depends on the slot's state is redone; the description, rewards and pictures belong to
// the chest and stay as Initialize set them.
void ChestPreviewPopup::RefreshPopup() {
    if (auto part = _parts.buttonsContainer) part->Initialize(_index, false);
    if (auto part = _parts.unlockingContainer) eng::Forget(part->ShowAsync(_index));
}

void ChestPreviewPopup::CloseOnReadyChest() {
    // A hidden popup receives the message too, so the flag keeps it from closing again. The
    // message's index is not looked at: a chest cleared from another slot closes this preview as
    // well.
    if (_isShown) eng::Forget(CloseAsync());
}

}  // namespace carrom
