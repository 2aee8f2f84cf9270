#pragma once
#include <memory>

#include "chests/cards/PiecesRewardCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/items/StrikerViewInfo.h"

namespace carrom {

class InGamePurchaseController;
class ItemDataProvider;

// The card of a striker entry. A locked striker's pieces count toward its unlock (its unlock reward
// goes into the power chain); an owned one's toward its next level, which the card then offers for
// coins; one at its top level is paid in coins by the popup.
class StrikerRewardCard final : public PiecesRewardCard {
public:
    enum class DisplayState { TopLevel, ZeroLevel, Progress, UpgradeOffer };

    // Editor values.
    void SetStrikerParts(eng::Ref<eng::Image> striker, eng::Ref<StrikerPropertiesView> properties,
                         eng::Ref<eng::Button> upgradeButton) {
        _striker = striker;
        _properties = properties;
        _upgradeButton = upgradeButton;
    }

    void Construct(eng::Resolver& resolver) override;

    eng::Task<> ShowSmallRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> ShowLargeRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardSmallAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardBigAsync(eng::CancellationToken ct) override;

    // The click on the upgrade button: buys the offered level for coins.
    void OnUpgradeButton();
    eng::Task<> OnUpgradeButtonAsync();
    DisplayState State() const { return _state; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    PieceCredit Credit(PieceCredits& credits) override { return credits.CreditStriker(_skin, ChestItem().Amount); }
    void GetStrikerData();
    void SetCommonValues();
    void SetTopLevelValues();
    void SetZeroLevelValues();
    void SetUpgradeValues();
    void SetProgressValues();
    void CheckZeroLevel(int level);
    // The striker's bars at its saved level, with the equipped power.
    void SetProperties();
    // The reveal and the video's turn: the credit shown from the striker as it stood before it.
    eng::Task<> RevealAsync(int face, eng::CancellationToken ct);
    eng::Task<> CollectPiecesAsync(PieceCredit credit, eng::CancellationToken ct);
    eng::Task<> ChangeProgressToUpgrade(eng::CancellationToken ct);
    eng::Task<> UpgradeToFirstLevel(PieceCredit credit, eng::CancellationToken ct);
    eng::Task<> UnlockCardAsync(eng::CancellationToken ct);
    // The animations of a level bought: `upgrade` says what its write gave (points, pieces paid).
    eng::Task<> AfterUpgradeAsync(PieceCredit upgrade);
    eng::SceneObject* UpgradeButtonObject() const;

    eng::Ref<eng::Image> _striker;
    eng::Ref<StrikerPropertiesView> _properties;
    eng::Ref<eng::Button> _upgradeButton;
    StrikerViewInfo _strikerViewInfo;
    int _targetPieces = 0;
    DisplayState _state = DisplayState::Progress;
    bool _upgrading = false;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
    std::shared_ptr<IEventBus> _eventBus;
    InGamePurchaseController* _inGamePurchaseController = nullptr;
};

}  // namespace carrom
