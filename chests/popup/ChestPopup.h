#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "chests/cards/PieceCredit.h"
#include "chests/cards/PowerCollector.h"
#include "chests/cards/RewardCard.h"
#include "chests/popup/SideCardsContainer.h"
#include "chests/widgets/CardPrize.h"
#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/reactive/Event.h"
#include "engine/render/AlphaGroup.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/ChestData.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupView.h"
#include "store/ads/IAdsService.h"

namespace carrom {

// The large cards of the popup and the templates of their summary copies, one per kind of entry.
struct ChestPopupCards {
    eng::Ref<RewardCard> coinsGemsRewardCard;
    eng::Ref<RewardCard> pucksRewardCard;
    eng::Ref<RewardCard> strikerRewardCard;
    std::string coinsGemsReferense;
    std::string puckReferense;
    std::string strikerReferense;
};

// What the popup's builder places: balances, buttons, texts and the chest pictures.
struct ChestPopupParts {
    eng::Ref<eng::SceneObject> animationContainer;
    eng::Ref<eng::SceneObject> coinsTarget;
    eng::Ref<eng::SceneObject> gemsTarget;
    // The balances the popup shows, following the player's coins and gems.
    eng::Ref<eng::Text> coinsLabel;
    eng::Ref<eng::Text> gemsLabel;
    eng::Ref<eng::SceneObject> openNextText;
    eng::Ref<eng::Text> openValue;
    std::vector<eng::Ref<RewardTypeObject>> chests;
    eng::Ref<eng::SceneObject> smallCardsContainer;
    eng::Ref<SideCardsContainer> sideCardsContainer;
    eng::Ref<eng::Button> openNextButton;
    eng::Ref<eng::Button> tapChestButton;
    eng::Ref<eng::Button> collectAllButton;
    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::AlphaGroup> extraCoinscanvasGroup;
    eng::Ref<eng::Text> extraCoinsMessage;
    eng::Ref<CardPrize> extraCoinsPrize;
    // The power-points bar the puck and striker cards pour their points into.
    eng::Ref<MovablePowerCollector> powerCollector;
    AudioModel collectionSound;
    AudioModel showButtonAudioModel;
};

// Opens one chest: its entries are revealed one at a time on a large card, then laid out small as a
// summary; collect all skips the reveal; open next sells one more chest of the same kind for gems.
//
// Everything an ordinary entry gives is credited and saved when the chest is opened (balances held back
// from the screen until the cards count them up; puck and striker pieces, unlocks, power points and the
// coins for repeated pieces through the item rules), before the opener empties the slot; the reveal only
// shows it. So a game killed during an opening has either given the whole chest or still has it in its
// slot. Extra entries are credited when their video is watched, and saved at once too.
class ChestPopup final : public PopupView<ChestData> {
public:
    // How many of the latest given chests the player's file remembers: more than the slots hold.
    static constexpr size_t OpenedChestsKept = 8;

    void SetParts(ChestPopupParts parts) { _parts = std::move(parts); }
    void SetCards(ChestPopupCards cards) { _cards = std::move(cards); }

    void Construct(eng::Resolver& resolver) override;

    void Initialize(const ChestData& data) override;
    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    eng::Task<> CloseAsync() override;

    void TapChest();
    void CollectAllButtonListener();
    void OpenNext();

    // For the screens that watch the opening (and its tests).
    const std::vector<ChestRewardItem>& ChestItems() const { return _chestItems; }
    int CurrentCardIndex() const { return _currentCardIndex; }
    const std::vector<eng::Ref<RewardCard>>& SmallCards() const { return _smallCards; }
    int GemsAmount() const { return _gemsAmount; }
    bool IsFirstChest() const { return _isFirstChest; }
    bool AllRevealed() const { return _currentCardIndex >= static_cast<int>(_chestItems.size()); }
    bool IsAnimationOn() const { return _isAnimationOn; }
    bool CanTapChest() const { return !_isAnimationOn && !_blockChestTap && !AllRevealed(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct CardKind {
        eng::Ref<RewardCard> largeCard;
        std::string smallKey;
    };

    void SetInitialValues(const ChestData& data);
    // Draws every entry's amount and credits the ordinary entries (saved at once).
    void CommitRewards();
    // Sets the large card up for the entry at `index`, with what the opening already credited for it.
    void InitializeLargeCard(RewardCard& card, int index);
    int DrawAmount(const ChestRewardItem& item) const;
    eng::Task<> ShowCardAsync(eng::CancellationToken ct);
    eng::Task<eng::Ref<RewardCard>> InstantiateAndResolveSmallCard(std::string assetReference, std::string description,
                                                                   eng::CancellationToken ct,
                                                                   eng::Ref<RewardCard> largeCard, int amount);
    void ClearSmallCards();
    eng::Task<> TapChest(eng::CancellationToken ct);
    eng::Task<> ShowSmallContainers(eng::CancellationToken ct);
    eng::Task<> CollectAllAsync();
    eng::Task<> OpenNextAsync(ChestData chestData, eng::CancellationToken ct);
    eng::Task<> ShowNewChestAsync(ChestData chestData, eng::CancellationToken ct);
    void OnExtraCoinsListener(int amount, bool showAnimation);
    eng::Task<> CollectExtraCoinsAsync(int coins, eng::CancellationToken ct);
    void OnAnimationListener(bool isAnimationOn);
    eng::Task<> ShowCollectAllButtonAsync();
    eng::Task<> ShowOpenNextButtonAsync();
    bool OffersOpenNext() const;
    // The close button, placed for the buttons beside it.
    void ShowBackButton();
    CardKind GetAssetReference(const std::string& skin) const;
    void SubscribeCard(RewardCard& card, std::vector<eng::Subscription>& into);
    void HideCurrentCard();
    void BindBalances();
    static void SetScale(eng::Button* button, float scale);
    eng::Task<> GrowAsync(eng::Button* button);

    ChestPopupParts _parts;
    ChestPopupCards _cards;
    std::string _extraCoinsFormat = "Repeated pieces: You got {0}";
    float _collectionDelay = 0.2f;
    float _collectionDuration = 0.3f;
    std::string _openValueFormat = "{0}<sprite=0>";
    // How far the close and open-next buttons stand from the middle when both show.
    float _buttonsSpread = 230;

    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<IAdsService> _adsService;
    eng::Container* _container = nullptr;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<PieceCredits> _pieceCredits;
    std::vector<std::shared_ptr<bool>> _videoPaid;  // per entry, see RewardCard::VideoPaid
    std::shared_ptr<ChestEngine> _chestEngine;      // none where the popup is used without the slots

    ChestData _chestData;
    std::vector<ChestRewardItem> _chestItems;
    std::vector<int> _amounts;
    std::vector<PieceCredit> _credits;
    int _gemsAmount = 0;
    int _currentCardIndex = 0;
    eng::Ref<RewardCard> _currentCard;
    std::vector<eng::Ref<RewardCard>> _smallCards;
    std::vector<eng::Subscription> _smallCardSubscriptions;
    std::vector<eng::Subscription> _largeCardSubscriptions;
    bool _isFirstChest = true;
    bool _blockChestTap = false;
    bool _isAnimationOn = false;
    int _extraCoins = 0;
    // Repeated-pieces count-ups still running.
    int _extraCoinsRunning = 0;
    std::vector<eng::Subscription> _balanceSubscriptions;
    // Ends the work of one opening when the popup closes or opens a further chest.
    eng::CancellationTokenSource _openingToken;
};

}  // namespace carrom
