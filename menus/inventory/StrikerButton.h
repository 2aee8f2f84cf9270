#pragma once
#include <memory>
#include <string>

#include "chests/cards/PowerCollector.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "framework/core/IEventBus.h"
#include "menus/inventory/InventoryButton.h"
#include "menus/items/StrikerViewInfo.h"
#include "menus/items/UpgradeEngine.h"

namespace carrom {

class CardPrize;
class InGamePurchaseController;
class StrikerPropertiesView;

// A striker's card: the lock bar of a locked striker, the pieces toward its next level, the coin price
// and power-point reward once the pieces are there, or nothing more at the top.
class StrikerButton final : public InventoryButton, public eng::IInjectable {
public:
    enum class CardState { Locked, TopLevel, Upgrade, Progress };

    struct Parts {
        eng::Slider* lockSlider = nullptr;
        eng::Text* lockProgress = nullptr;
        eng::SceneObject* progressContainer = nullptr;
        eng::Slider* upgradeSlider = nullptr;
        eng::Text* upgradeProgress = nullptr;
        eng::Button* upgradeButton = nullptr;
        eng::Text* upgradePrice = nullptr;
        eng::Text* level = nullptr;
        eng::Text* rarityText = nullptr;
        StrikerPropertiesView* properties = nullptr;
        eng::SceneObject* powerPoints = nullptr;
        eng::Text* powerPointsText = nullptr;
        CardPrize* powerPrize = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetCardParts(const Parts& parts);
    void SetDurations(float progressBarDuration, float scaleDuration) {
        _progressBarDuration = progressBarDuration;
        _scaleDuration = scaleDuration;
    }

    // `powerCollector` is the inventory's, which the upgrade's power points fly into.
    void SetupData(const StrikerViewInfo& data, PowerCollector* powerCollector);
    CardState State() const { return _cardState; }
    const StrikerViewInfo& Info() const { return _strikerViewInfo; }
    // The number the pieces bar shows.
    int ShownPieces() const { return _progress.Value(); }
    bool IsUpgrading() const { return _upgrading; }
    // The paid upgrade, animations and all; false when the purchase was declined or could not be paid.
    eng::Task<bool> UpgradeAsync();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ReadRecord();
    void ChooseState();
    void ShowState();
    void SetProgressText(int value);
    void SetInitialProgress(int amount);
    eng::Task<> ScaleAsync(eng::SceneObject* object, float scale, eng::Ease ease);
    // Flies the points into the collector and counts them in there; they are saved already.
    eng::Task<> CollectPowerPointsAsync(int powerPoints, PowerCollector::Snapshot before,
                                        PowerCollector::Snapshot after);
    eng::Task<> SetProggressBarAsync(int amount);
    eng::Task<> ChangeProgressToUpgrade();

    Parts _parts;
    float _progressBarDuration = 1;
    float _scaleDuration = 0.3f;
    eng::ReactiveProperty<int> _progress{0};
    eng::Subscription _progressSubscription;
    StrikerViewInfo _strikerViewInfo;
    std::string _skin;
    eng::Ref<PowerCollector> _powerCollector;
    int _targetPieces = 0;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<IEventBus> _eventBus;
    InGamePurchaseController* _purchases = nullptr;
    CardState _cardState = CardState::Locked;
    eng::ListenerId _upgradeListener{};
    bool _upgrading = false;
};

}  // namespace carrom
