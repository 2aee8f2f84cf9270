/*
 * Opens a chest on screen: rewards that need no video are drawn and saved first, then revealed
 * card by card. Initialize fills the entry list and commits it; ShowAsync brings out the first
 * card, then TapChest steps through the rest or CollectAllAsync takes them in one go. Both end in
 * a summary of small copies, after which OpenNext may charge gems and repeat the steps for one
 * more chest. _currentCardIndex is the shared place in the reveal, and the lists of entries,
 * amounts, credits and video flags are all read by the same entry index.
 */
#include "chests/popup/ChestPopup.h"

#include <exception>
#include <utility>

#include "chests/cards/CoinsGemsRewardCard.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Random.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/WhenAll.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/log/LogManager.h"
#include "framework/extras/ReactiveExtension.h"
#include "framework/sound/SoundManager.h"
#include "season/events/SpendGemsEvenMessage.h"

namespace carrom {
namespace {

constexpr double OpeningMilliseconds = 900;
constexpr double SummaryStaggerMilliseconds = 300;

bool IsCurrency(const std::string& skin) {
    return skin == "Coins" || skin == "Gems";
}

void PlaySound(const AudioModel& audioModel) {
    if (audioModel.Clip()) SoundManager::Play(audioModel, 1);
}

void SetButtonInteractable(eng::Button* button, bool value) {
    if (button) button->SetInteractable(value);
}

// The card is taken by value and tested after the delay, because the summary may be cleared while
// this waits.
eng::Task<> ShowSmallCardAsync(eng::Ref<RewardCard> card, double delayMilliseconds, eng::CancellationToken ct) {
    if (delayMilliseconds > 0) co_await eng::DelayAsync(delayMilliseconds, ct);
    if (card) co_await card->ShowAsync(ct, true);
}

}  // namespace

void ChestPopup::Construct(eng::Resolver& resolver) {
    PopupView<ChestData>::Construct(resolver);
    _remoteGlobalConfig = resolver.Get<RemoteGlobalConfig>();
    _userSaveFile = resolver.Get<UserSaveFile>();
    _eventBus = resolver.Get<IEventBus>();
    _adsService = resolver.Get<IAdsService>();
    _container = &resolver.GetContainer();
    _logger = LogManager::Current().GetLogger(typeid(ChestPopup));
    _pieceCredits = PieceCredits::Create(resolver);
    // The chest engine is optional, unlike the services fetched with Get: CommitRewards falls back
    // to an empty opening when it is null.
    _chestEngine = resolver.TryGet<ChestEngine>();
}

// The caller picks the list that holds the subscriptions: large cards keep theirs until the popup
// is destroyed, small copies lose theirs in ClearSmallCards.
void ChestPopup::SubscribeCard(RewardCard& card, std::vector<eng::Subscription>& into) {
    into.push_back(card.AnimationEvent.Subscribe([this](bool on) { OnAnimationListener(on); }));
    into.push_back(
        card.ExtraCoinsEvent.Subscribe([this](int amount, bool show) { OnExtraCoinsListener(amount, show); }));
}

void ChestPopup::OnCreated() {
    for (auto* card : {_cards.coinsGemsRewardCard.Get(), _cards.pucksRewardCard.Get(), _cards.strikerRewardCard.Get()})
        if (card) SubscribeCard(*card, _largeCardSubscriptions);
    if (auto* button = _parts.openNextButton.Get()) button->OnClick().AddListener([this] { OpenNext(); });
    if (auto* button = _parts.tapChestButton.Get()) button->OnClick().AddListener([this] { TapChest(); });
    if (auto* button = _parts.collectAllButton.Get())
        button->OnClick().AddListener([this] { CollectAllButtonListener(); });
    PopupView<ChestData>::OnCreated();
}

// The card events and button listeners capture this popup directly, so they are removed before it
// goes. Cancelling the token makes a small card that is still loading get destroyed on arrival
// instead of joining the summary.
void ChestPopup::OnDestroyed() {
    for (auto& subscription : _largeCardSubscriptions) subscription.Dispose();
    _largeCardSubscriptions.clear();
    for (auto& subscription : _balanceSubscriptions) subscription.Dispose();
    _balanceSubscriptions.clear();
    for (auto* button : {_parts.openNextButton.Get(), _parts.tapChestButton.Get(), _parts.collectAllButton.Get()})
        if (button) button->OnClick().RemoveAllListeners();
    _openingToken.Cancel();
    PopupView<ChestData>::OnDestroyed();
}

void ChestPopup::SetScale(eng::Button* button, float scale) {
    if (button) button->GetTransform().SetLocalScale({scale, scale, scale});
}

void ChestPopup::BindBalances() {
    // Initialize can run again for another chest, so the earlier bindings go first; otherwise each
    // label would be written once per past opening.
    for (auto& subscription : _balanceSubscriptions) subscription.Dispose();
    _balanceSubscriptions.clear();
    auto bind = [this](eng::Ref<eng::Text> label, eng::ReactiveProperty<int>& value) {
        if (!label) return;
        label->SetText(std::to_string(value.Value()));
        _balanceSubscriptions.push_back(value.SubscribeToChanges([label](const int& v) {
            if (label) label->SetText(std::to_string(v));
        }));
    };
    bind(_parts.coinsLabel, _userSaveFile->Data().coinsAmount);
    bind(_parts.gemsLabel, _userSaveFile->Data().gemsAmount);
}

// The order matters: SetInitialValues builds the entry list that CommitRewards draws from and
// pays. Since the commit comes before ShowAsync plays anything, closing the popup during the
// reveal does not take back a reward already credited.
void ChestPopup::Initialize(const ChestData& data) {
    BindBalances();
    _isFirstChest = true;
    ClearSmallCards();
    SetInitialValues(data);
    CommitRewards();
}

void ChestPopup::SetInitialValues(const ChestData& data) {
    SetScale(_parts.collectAllButton.Get(), 0);
    SetScale(_parts.openNextButton.Get(), 0);
    if (auto prize = _parts.extraCoinsPrize) prize->Initialize();
    if (auto group = _parts.extraCoinscanvasGroup) group->GetObject().SetActive(false);
    if (auto back = _parts.backButton) back->GetObject().SetActive(false);
    isReady = false;
    _currentCardIndex = 0;
    _currentCard.Reset();
    _chestData = data;
    // Without a video to watch, extra entries are given like the others.
    bool videoAvailable = _adsService && _adsService->IsRewardedAvailable();
    for (ChestRewardItem& item : _chestData.Reward.ExtraItems) item.IsExtra = videoAvailable;
    _chestItems = _chestData.Reward.Items;
    _chestItems.insert(_chestItems.end(), _chestData.Reward.ExtraItems.begin(), _chestData.Reward.ExtraItems.end());
    if (auto stack = _parts.sideCardsContainer) stack->Initialize(static_cast<int>(_chestItems.size()));
    int minutesPerCurrency = _remoteGlobalConfig->Data().ChestsConfig.MinutesPerCurrency;
    // Whole-number division gives the gem price of the next chest: 180 minutes at 10 per gem cost
    // 18, while 5 minutes cost 0. A price of 0, which a zero or negative setting also gives, means
    // no further chest is offered.
    _gemsAmount = minutesPerCurrency > 0 ? _chestData.MinutesToUnlock / minutesPerCurrency : 0;
    if (auto block = _parts.openNextText) block->SetActive(false);
    for (auto& chest : _parts.chests)
        if (chest) chest->Setup(_chestData.Type);
}

// Any skin but Coins draws from the gem range, piece entries included, though their credit uses
// item.Amount instead. An upper limit below the lower one is raised to it: 50 and 30 become 50 and
// 50.
int ChestPopup::DrawAmount(const ChestRewardItem& item) const {
    const ChestReward& reward = _chestData.Reward;
    auto& random = eng::Random::Current();
    if (item.Skin == "Coins") return random.Range(reward.CoinsMin, std::max(reward.CoinsMin, reward.CoinsMax));
    return random.Range(reward.GemsMin, std::max(reward.GemsMin, reward.GemsMax));
}

void ChestPopup::CommitRewards() {
    // Every entry and the number of the slot's chest (or the owed chest's settling) reach the player's
    // file in one save: the chest is given whole or not at all, and a chest given is never given again by
    // its slot or as owed.
    UserSaveFile::SaveBatch batch(*_userSaveFile);
    ChestEngine::Opening opening = _chestEngine ? _chestEngine->TakeOpening() : ChestEngine::Opening{};
    if (opening.Charge) opening.Charge();
    if (opening.Owed != 0) _userSaveFile->SettleOwedChest(opening.Owed);
    if (opening.Number != 0) {
        auto& opened = _userSaveFile->Data().openedChests;
        opened.push_back(opening.Number);
        // The newest numbers are at the back, so the oldest are dropped from the front once the
        // list is longer than OpenedChestsKept.
        if (opened.size() > OpenedChestsKept) opened.erase(opened.begin(), opened.end() - OpenedChestsKept);
        _userSaveFile->Save();
    }
    // These three lists run parallel to _chestItems. The loop adds one element to each before it
    // can skip an entry, so an index stays valid in all of them even for extras and currencies.
    _amounts.clear();
    _credits.clear();
    _videoPaid.clear();
    int coins = 0;
    int gems = 0;
    for (const ChestRewardItem& item : _chestItems) {
        int amount = DrawAmount(item);
        _amounts.push_back(amount);
        _credits.emplace_back();
        _videoPaid.push_back(std::make_shared<bool>(false));
        // An entry behind a video gets its amount drawn now, so its card can show it, but nothing
        // is credited here.
        if (item.IsExtra) continue;
        if (IsCurrency(item.Skin)) {
            (item.Skin == "Coins" ? coins : gems) += amount;
            continue;
        }
        // In entry order, so that two entries of one item each start from what the one before left.
        CardKind kind = GetAssetReference(item.Skin);
        if (!_pieceCredits) {
            _logger->Error("No item rules to credit " + item.Skin);
        } else if (kind.largeCard.Get() && kind.largeCard.Get() == _cards.pucksRewardCard.Get()) {
            _credits.back() = _pieceCredits->CreditPuck(item.Skin, item.Amount);
        } else if (kind.largeCard.Get() && kind.largeCard.Get() == _cards.strikerRewardCard.Get()) {
            _credits.back() = _pieceCredits->CreditStriker(item.Skin, item.Amount);
        }
    }
    // Currency entries are summed and credited once each: two Coins entries of 30 and 50 add 80.
    // The cards still show the single amounts from _amounts.
    CoinsGemsRewardCard::Credit(*_userSaveFile, "Coins", coins);
    CoinsGemsRewardCard::Credit(*_userSaveFile, "Gems", gems);
}

// A fresh token source is needed because CloseAsync and OnDestroyed cancel the old one. Taps stay
// blocked through the opening; ShowCardAsync lifts the block after the first card is out. That
// card and the collect-all button are started without being awaited, so this method finishes while
// they still play.
eng::Task<> ChestPopup::ShowAsync(eng::CancellationToken ct) {
    _openingToken = eng::CancellationTokenSource();
    GetObject().SetActive(true);
    _blockChestTap = true;
    OnAnimationListener(true);
    co_await PopupView<ChestData>::ShowAsync(ct);
    isReady = false;
    co_await eng::DelayAsync(OpeningMilliseconds, ct);
    eng::Forget(ShowCardAsync(_openingToken.Token()));
    eng::Forget(ShowCollectAllButtonAsync());
    OnAnimationListener(false);
}

eng::Task<> ChestPopup::CloseAsync() {
    co_await PopupView<ChestData>::CloseAsync();
    _openingToken.Cancel();
    ClearSmallCards();
}

// Pairs a skin with the large card that shows it and the asset key of its small copy. Pucks are
// searched before strikers. An unknown skin gives an empty pair, which callers treat as an entry
// without a card: it is logged or passed over and the reveal goes on.
ChestPopup::CardKind ChestPopup::GetAssetReference(const std::string& skin) const {
    if (IsCurrency(skin)) return {_cards.coinsGemsRewardCard, _cards.coinsGemsReferense};
    const Inventory& inventory = _remoteGlobalConfig->Inventory();
    for (const auto& puck : inventory.Pucks)
        if (puck.Skin == skin) return {_cards.pucksRewardCard, _cards.puckReferense};
    for (const auto& striker : inventory.Strikers)
        if (striker.Skin == skin) return {_cards.strikerRewardCard, _cards.strikerReferense};
    return {};
}

// Shows the entry at _currentCardIndex, which must lie inside the list, as at() throws otherwise.
// The small copy starts loading before the large card is awaited, so it reads the right index and
// can load while the card plays. Taps are let through again at the end even when the skin has no
// card, or the reveal would be stuck there.
eng::Task<> ChestPopup::ShowCardAsync(eng::CancellationToken ct) {
    _blockChestTap = true;
    int index = _currentCardIndex;
    const ChestRewardItem item = _chestItems.at(index);
    CardKind kind = GetAssetReference(item.Skin);
    _currentCard = kind.largeCard;
    // The card comes out of the stack: the stack counts the cards still to come.
    if (auto stack = _parts.sideCardsContainer) stack->ChangeCount();
    if (auto card = kind.largeCard) {
        InitializeLargeCard(*card, index);
        if (!kind.smallKey.empty())
            eng::Forget(InstantiateAndResolveSmallCard(kind.smallKey, item.Skin, ct, card, _amounts.at(index)));
        co_await card->ShowAsync(ct, false);
    } else {
        _logger->Error("No reward card for " + item.Skin);
    }
    SetButtonInteractable(_parts.tapChestButton.Get(), true);
    _blockChestTap = false;
}

// Loads the summary copy of the current entry and adds it, hidden, to _smallCards. The arguments
// are taken by value because the load outlives the call that started it. An empty result means the
// copy failed to load, had no reward card, or arrived after the popup was gone or the token
// cancelled.
eng::Task<eng::Ref<RewardCard>> ChestPopup::InstantiateAndResolveSmallCard(std::string assetReference,
                                                                           std::string description,
                                                                           eng::CancellationToken ct,
                                                                           eng::Ref<RewardCard> largeCard, int amount) {
    eng::Ref<ChestPopup> self(this);
    // The entry and its video flag are read before the first wait, because a tap may move
    // _currentCardIndex on while the asset loads.
    ChestRewardItem item = _chestItems.at(_currentCardIndex);
    std::shared_ptr<bool> paid = _videoPaid.at(_currentCardIndex);
    eng::Ref<eng::SceneObject> instance;
    // A summary copy that cannot be made is left out: the opening and its summary go on without it.
    try {
        instance =
            co_await eng::AssetCatalog::Current().InstantiateAsync(assetReference, _parts.smallCardsContainer.Get());
    } catch (const std::exception& e) {
        if (self) self->_logger->Error("The small card " + assetReference + " could not be made", e);
        co_return eng::Ref<RewardCard>();
    }
    // Nobody else owns the new object yet, so it has to be destroyed here when it comes too late.
    if (!self || !instance || ct.IsCancellationRequested()) {
        if (instance) instance->Destroy();
        co_return eng::Ref<RewardCard>();
    }
    // Injection comes before Initialize so that the card has its services when it is filled.
    if (_container) _container->InjectGameObject(*instance);
    eng::Ref<RewardCard> card(instance->GetComponentInChildren<RewardCard>(true));
    if (!card) {
        _logger->Error("The small card " + assetReference + " has no reward card");
        instance->Destroy();
        co_return eng::Ref<RewardCard>();
    }
    card->GetObject().SetActive(false);  // shown by the summary
    card->Initialize(description, item, _parts.coinsTarget, _parts.gemsTarget, _parts.powerCollector.Get(), amount);
    // A video paid on the large card before the copy was there: the copy shows the entry paid.
    card->VideoPaid = paid;
    if (*paid) card->IsExtra = false;
    // Linked only while the large card still shows this entry: it is reused for the next ones.
    if (largeCard && largeCard->VideoPaid == paid) largeCard->SmallCard = card;
    _smallCards.push_back(card);
    SubscribeCard(*card, _smallCardSubscriptions);
    co_return card;
}

void ChestPopup::InitializeLargeCard(RewardCard& card, int index) {
    const ChestRewardItem& item = _chestItems.at(index);
    card.Initialize(item.Skin, item, _parts.coinsTarget, _parts.gemsTarget, _parts.powerCollector.Get(),
                    _amounts.at(index));
    // The flag is shared with the small copy, so a video paid on one is known to the other. Its
    // pointer also tells which entry this reused card shows: a late copy compares it before
    // linking itself.
    card.VideoPaid = _videoPaid.at(index);
    card.SmallCard.Reset();  // an earlier entry's copy; this entry's links itself once loaded
    // Currencies and extras have no piece credit, so nothing is handed over for them. For a
    // credited puck or striker the card receives the result already made by CommitRewards and need
    // not credit again.
    if (_credits.at(index).credited) card.SetPieceCredit(_credits[index]);
}

// Also drops the extra pieces summed for the previous chest, so they cannot be counted into the
// next one. Subscriptions are disposed before the cards are destroyed.
void ChestPopup::ClearSmallCards() {
    _extraCoins = 0;
    for (auto& subscription : _smallCardSubscriptions) subscription.Dispose();
    _smallCardSubscriptions.clear();
    for (auto& card : _smallCards)
        if (card) card->GetObject().Destroy();
    _smallCards.clear();
}

void ChestPopup::HideCurrentCard() {
    if (auto card = _currentCard) eng::Forget(card->HideAsync());
}

void ChestPopup::TapChest() {
    if (_blockChestTap || _isAnimationOn) return;
    eng::Forget(TapChest(_openingToken.Token()));
}

// Moves the reveal one step. With three entries the first card is index 0, two taps show 1 and 2,
// and the third tap sets the index to 3 and brings up the summary. The index passes the end before
// the summary is awaited, so the buttons that depend on a finished reveal can be enabled when it
// ends.
eng::Task<> ChestPopup::TapChest(eng::CancellationToken ct) {
    if (AllRevealed()) co_return;
    int count = static_cast<int>(_chestItems.size());
    HideCurrentCard();
    if (_currentCardIndex + 1 < count) {
        ++_currentCardIndex;
        co_await ShowCardAsync(ct);
        co_return;
    }
    _currentCardIndex = count;
    SetScale(_parts.collectAllButton.Get(), 0);
    co_await ShowSmallContainers(ct);
    ShowBackButton();
    isReady = true;
    _blockChestTap = true;
    co_await ShowOpenNextButtonAsync();
}

// Starts the copies one after another and waits for the last: with 300 milliseconds between them,
// three cards begin at 0, 300 and 600. Only then are the controls released.
eng::Task<> ChestPopup::ShowSmallContainers(eng::CancellationToken ct) {
    std::vector<eng::Task<>> shows;
    for (size_t i = 0; i < _smallCards.size(); ++i)
        shows.push_back(ShowSmallCardAsync(_smallCards[i], static_cast<double>(i) * SummaryStaggerMilliseconds, ct));
    co_await eng::WhenAll(shows);
    OnAnimationListener(false);
}

void ChestPopup::CollectAllButtonListener() {
    if (AllRevealed()) return;
    eng::Forget(CollectAllAsync());
}

// Collects what is left without playing the large cards. The card on show has already had its
// turn, so with five entries and index 1 showing, the loop covers 2, 3 and 4. Each entry reuses
// the large card of its kind, which is filled again and collected at once.
eng::Task<> ChestPopup::CollectAllAsync() {
    _blockChestTap = true;
    SetScale(_parts.collectAllButton.Get(), 0);
    SetButtonInteractable(_parts.collectAllButton.Get(), false);
    HideCurrentCard();
    int count = static_cast<int>(_chestItems.size());
    int first = _currentCardIndex + 1;
    // Marks the reveal finished before the first await, so a tap or a second press meanwhile finds
    // nothing left to reveal.
    _currentCardIndex = count;
    for (int index = first; index < count; ++index) {
        const ChestRewardItem item = _chestItems[index];
        CardKind kind = GetAssetReference(item.Skin);
        auto card = kind.largeCard;
        if (!card) continue;
        InitializeLargeCard(*card, index);
        card->CollectInstantly();
        if (kind.smallKey.empty()) continue;
        int current = _currentCardIndex;
        _currentCardIndex = index;  // the small copy reads its entry from here
        // The call has to read the index before it first waits, since the finished mark is put
        // back on the next line. Awaiting each copy before the next keeps the loop's copies in
        // entry order.
        auto small = InstantiateAndResolveSmallCard(kind.smallKey, item.Skin, {}, card, _amounts[index]);
        _currentCardIndex = current;
        co_await small;
    }
    if (auto stack = _parts.sideCardsContainer) stack->Initialize(0);
    co_await ShowSmallContainers({});
    SetButtonInteractable(_parts.collectAllButton.Get(), true);
    // CollectInstantly may report extra pieces without animation; those were added up by the
    // listener and are played here as one count-up.
    if (_extraCoins > 0) OnExtraCoinsListener(_extraCoins, true);
    ShowBackButton();
    co_await ShowOpenNextButtonAsync();
}

// The amount is in pieces and is turned into coins only when shown: 3 pieces at 20 coins each
// count up 60. Without animation the pieces are just summed, so the sum can go through the same
// conversion later.
void ChestPopup::OnExtraCoinsListener(int amount, bool showAnimation) {
    if (showAnimation)
        // Not cut short by a close: the count-up must bring the shown balance to the saved one.
        eng::Forget(
            CollectExtraCoinsAsync(amount * _remoteGlobalConfig->Data().ChestsConfig.CurrencyForExtraPiece, {}));
    else
        _extraCoins += amount;
}

eng::Task<> ChestPopup::CollectExtraCoinsAsync(int coins, eng::CancellationToken ct) {
    // Whoever reported the pieces has saved their coins already, held back from the shown balance: the
    // count-up below only shows what the player owns.
    if (coins <= 0) co_return;
    // The card that reported the pieces ends its own busy state meanwhile; the controls stay off until
    // this count-up is over too.
    struct Running {
        // The destructor releases the controls on every way out, also when a wait ends with an
        // exception. Counting instead of a flag lets count-ups overlap: when one of two ends, the
        // count is 1 and the controls stay off. The reference is checked because the popup may be
        // destroyed during a wait.
        eng::Ref<ChestPopup> popup;
        ~Running() {
            if (!popup) return;
            popup->_extraCoinsRunning -= 1;
            popup->OnAnimationListener(false);
        }
    } running{eng::Ref<ChestPopup>(this)};
    _extraCoinsRunning += 1;
    OnAnimationListener(true);
    eng::AlphaGroup* group = _parts.extraCoinscanvasGroup.Get();
    if (auto* text = _parts.extraCoinsMessage.Get())
        text->SetText(eng::text::Format(eng::text::Culture::Invariant(), _extraCoinsFormat, coins));
    eng::Ref<eng::AlphaGroup> groupRef(group);
    auto fade = [groupRef](float alpha) {
        return eng::Tweens::Fade([groupRef] { return groupRef ? groupRef->Alpha() : 0.0f; },
                                 [groupRef](float a) {
                                     if (groupRef) groupRef->SetAlpha(a);
                                 },
                                 alpha, 0.2f);
    };
    if (group) {
        group->SetAlpha(0);
        group->GetObject().SetActive(true);
        co_await fade(1).AwaitAsync(ct);
    }
    auto seq = eng::Tweens::CreateSequence();
    // Paused while it is put together, so that no part runs before the sounds, the balance and the
    // flying prize are all in place.
    seq.Pause();
    AudioModel sound = _parts.collectionSound;
    seq.InsertCallback(_collectionDelay, [sound] { PlaySound(sound); });
    seq.InsertCallback(_collectionDelay + _collectionDuration, [sound] {
        if (sound.Clip()) SoundManager::Stop(sound);
    });
    eng::ReactiveProperty<int>& balance = _userSaveFile->Data().coinsAmount;
    // The end value is fixed here from the balance shown now: 100 shown with 60 held back counts
    // up to 160.
    seq.Insert(_collectionDelay, ReactiveExtension::TweenValue(balance, balance.Value() + coins, _collectionDuration));
    if (auto prize = _parts.extraCoinsPrize; prize && _parts.coinsTarget)
        prize->MoveReward(seq, _parts.coinsTarget->GetTransform());
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    seq.Play();
    co_await seq.AwaitAsync(ct);
    if (group) co_await fade(0).AwaitAsync(ct);
    CarromAnalytics::ReportEarnVirtualCurrency("Chest", CurrencyType::Coins, coins, _userSaveFile->Data().Stats);
}

void ChestPopup::OnAnimationListener(bool isAnimationOn) {
    // A card reporting that it has finished cannot free the controls while a count-up is still
    // running. Every later decision, isReady included, uses this combined value.
    isAnimationOn = isAnimationOn || _extraCoinsRunning > 0;
    _isAnimationOn = isAnimationOn;
    bool allRevealed = AllRevealed();
    SetButtonInteractable(_parts.tapChestButton.Get(), !isAnimationOn && !_blockChestTap);
    SetButtonInteractable(_parts.openNextButton.Get(), !isAnimationOn && allRevealed);
    SetButtonInteractable(_parts.backButton.Get(), !isAnimationOn && allRevealed);
    isReady = !isAnimationOn && allRevealed;
}

eng::Task<> ChestPopup::GrowAsync(eng::Button* button) {
    PlaySound(_parts.showButtonAudioModel);
    if (!button) co_return;
    co_await eng::Tweens::Scale(button->GetTransform(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack).AwaitAsync();
}

eng::Task<> ChestPopup::ShowCollectAllButtonAsync() {
    co_await GrowAsync(_parts.collectAllButton.Get());
}

// Both the back button's place and the open-next button ask this, so they agree on whether there
// are one or two buttons. A price of 18 needs at least 18 gems, and the second chest of an opening
// never offers a third.
bool ChestPopup::OffersOpenNext() const {
    return _gemsAmount != 0 && _userSaveFile->Balance(CurrencyType::Gems) >= _gemsAmount && _isFirstChest;
}

void ChestPopup::ShowBackButton() {
    auto back = _parts.backButton;
    if (!back) return;
    // Alone it stands in the middle; beside the open-next button, on its side of the middle.
    auto& rect = eng::RectTransform::Of(back->GetObject());
    rect.SetAnchoredPosition({OffersOpenNext() ? -_buttonsSpread : 0.0f, rect.AnchoredPosition().y});
    back->GetObject().SetActive(true);
}

eng::Task<> ChestPopup::ShowOpenNextButtonAsync() {
    if (!OffersOpenNext()) co_return;
    if (auto* text = _parts.openValue.Get())
        text->SetText(eng::text::Format(eng::text::Culture::Invariant(), _openValueFormat, _gemsAmount));
    if (auto block = _parts.openNextText) block->SetActive(true);
    co_await GrowAsync(_parts.openNextButton.Get());
}

// Charges the gems, commits the next chest and then starts its reveal. The conditions are tested
// again here because the balance may have changed since the button appeared.
void ChestPopup::OpenNext() {
    // One further chest per opening, paid only once every entry is out and with the gems at hand.
    if (!_isFirstChest || !AllRevealed() || _isAnimationOn || _gemsAmount <= 0) return;
    if (_userSaveFile->Balance(CurrencyType::Gems) < _gemsAmount) return;
    std::vector<const ChestData*> candidates;
    for (const ChestData& chest : _remoteGlobalConfig->Data().ChestsConfig.ChestsData)
        if (chest.Type == _chestData.Type && chest.League == _chestData.League) candidates.push_back(&chest);
    if (candidates.empty()) {
        _logger->Error("No next " + _chestData.Type + " chest in " + _chestData.League + " league");
        return;
    }
    // The pick is an index, so the upper end of the range is the list's size and is itself
    // excluded. The chest is copied because it is handed on to a reveal that outlasts this call.
    ChestData next = *candidates[eng::Random::Current().Range(0, static_cast<int>(candidates.size()))];
    int price = _gemsAmount;
    {
        // The charge and the next chest's rewards are one write, before anything is shown.
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        _userSaveFile->ChangeBalance(CurrencyType::Gems, -price, false);
        CarromAnalytics::ReportSpendVirtualCurrency("Chest", CurrencyType::Gems, price, _userSaveFile->Data().Stats);
        _eventBus->Post(SpendGemsEvenMessage(price));
        // Cleared before the new price is set below, so the next chest's own _gemsAmount cannot
        // lead to another offer. SetInitialValues must come before CommitRewards, which pays the
        // entries it has just listed.
        _isFirstChest = false;
        ClearSmallCards();
        SetInitialValues(next);
        CommitRewards();
    }
    eng::Forget(OpenNextAsync(std::move(next), _openingToken.Token()));
}

eng::Task<> ChestPopup::OpenNextAsync(ChestData chestData, eng::CancellationToken ct) {
    // Switched off here and on again in ShowNewChestAsync, so the container is activated anew for
    // the next chest.
    if (auto container = _parts.animationContainer) container->SetActive(false);
    co_await ShowNewChestAsync(std::move(chestData), ct);
}

// The chest argument is unnamed because OpenNext has already installed and committed it; what
// remains is the same wait, first card and collect-all button as in ShowAsync. The popup is still
// open, so it keeps using the current token.
eng::Task<> ChestPopup::ShowNewChestAsync(ChestData, eng::CancellationToken ct) {
    OnAnimationListener(true);
    if (auto container = _parts.animationContainer) container->SetActive(true);
    co_await eng::DelayAsync(OpeningMilliseconds, ct);
    eng::Forget(ShowCardAsync(ct));
    eng::Forget(ShowCollectAllButtonAsync());
    OnAnimationListener(false);
}

}  // namespace carrom
