#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chests/ChestEngine.h"
#include "chests/preview/ChestButtons.h"
#include "chests/slots/ChestPreviewPopupData.h"
#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PreviewPopupView.h"
#include "menus/timers/TimerObject.h"

namespace carrom {

// Marks which of the four slots the preview belongs to.
class CornerHolderView final : public eng::Component {
public:
    void SetCorners(std::vector<eng::Ref<eng::SceneObject>> corners) { _corners = std::move(corners); }
    void Initialize(int index);

private:
    std::vector<eng::Ref<eng::SceneObject>> _corners;
};

class ButtonsContainer final : public eng::Component {
public:
    void SetChestButtons(std::vector<eng::Ref<ChestButtonController>> buttons) { _chestButtons = std::move(buttons); }
    void Initialize(int index, bool fromButton);

private:
    std::vector<eng::Ref<ChestButtonController>> _chestButtons;
};

// The countdown shown while video skips or opening with a video are offered.
class UnlockingContainer final : public eng::Component, public eng::IInjectable {
public:
    void SetTimerObject(eng::Ref<TimerObject> timer) { _timerObject = timer; }
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<ChestEngine> chestEngine) { _chestEngine = std::move(chestEngine); }
    void Initialize(int index, bool fromButton);
    eng::Task<> ShowAsync(int index, eng::CancellationToken ct = {});

private:
    eng::Ref<TimerObject> _timerObject;
    std::shared_ptr<ChestEngine> _chestEngine;
};

// One reward range: "X2-5", a plain maximum, or hidden when there is none.
class RewardElement final : public eng::Component {
public:
    void SetAmount(eng::Ref<eng::Text> amount) { _amount = amount; }
    void Initialize(int maxAmount, int minAmount);

private:
    eng::Ref<eng::Text> _amount;
};

class RewardsContainer final : public eng::Component {
public:
    void SetElements(eng::Ref<RewardElement> coins, eng::Ref<RewardElement> gems, eng::Ref<RewardElement> pieces) {
        _coinsReward = coins;
        _gemsReward = gems;
        _piecesReward = pieces;
    }
    void Initialize(const ChestReward& chestReward);

private:
    eng::Ref<RewardElement> _coinsReward;
    eng::Ref<RewardElement> _gemsReward;
    eng::Ref<RewardElement> _piecesReward;
};

// The guaranteed pieces, one card per rarity (two at most).
class CardsContainer final : public eng::Component {
public:
    struct Card {
        eng::Ref<eng::SceneObject> holder;
        eng::Ref<eng::Text> multiplier;
        eng::Ref<eng::Text> rarity;
    };
    // From one card's centre to the next's.
    static constexpr float CardSpacing = 400;
    void SetCards(std::vector<Card> cards) { _cards = std::move(cards); }
    void Initialize(const std::vector<GuaranteedPiece>& pieces);

private:
    std::vector<Card> _cards;
};

// What a tap on a locked or unlocking slot opens: the chest, what it may hold and the actions its state
// allows. It stays subscribed while hidden, so it is right whenever it shows, and closes itself when
// any chest is opened.
class ChestPreviewPopup final : public PreviewPopupView<ChestPreviewPopupData> {
public:
    struct Parts {
        eng::Ref<CornerHolderView> cornerHolderView;
        eng::Ref<ButtonsContainer> buttonsContainer;
        eng::Ref<UnlockingContainer> unlockingContainer;
        eng::Ref<eng::Text> description;
        eng::Ref<RewardsContainer> rewardContainer;
        std::vector<eng::Ref<RewardTypeObject>> chests;
        eng::Ref<CardsContainer> cardsContainer;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<ChestEngine> chestEngine, std::shared_ptr<IEventBus> eventBus);

    eng::Task<> CloseAsync() override;
    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    bool IsShown() override { return _isShown; }
    void Initialize(const ChestPreviewPopupData& chestPopupData) override;

    int Index() const { return _index; }

protected:
    void OnDestroyed() override;
    void OnCreated() override;

private:
    void RefreshPopup();
    void CloseOnReadyChest();
    void Subscribe();

    Parts _parts;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<IEventBus> _eventBus;
    int _index = 0;
    bool _isShown = false;
    bool _created = false;
    std::vector<SubscriptionToken> _subscriptions;
};

}  // namespace carrom
