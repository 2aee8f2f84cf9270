#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Task.h"
#include "framework/core/IEventBus.h"
#include "menus/inventory/InventoryButton.h"
#include "menus/items/StrikerViewInfo.h"
#include "menus/items/UpgradeEngine.h"

namespace carrom {

class InGamePurchaseController;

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
        eng::Text* properties = nullptr;
        eng::SceneObject* powerPoints = nullptr;
        eng::Text* powerPointsText = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetCardParts(const Parts& parts);
    // Told when the upgrade poured power points into the chain, so the page can show the collector anew.
    void SetOnPowerPoints(std::function<void()> onPowerPoints) { _onPowerPoints = std::move(onPowerPoints); }

    void SetupData(const StrikerViewInfo& data);
    CardState State() const { return _cardState; }
    const StrikerViewInfo& Info() const { return _strikerViewInfo; }
    // The paid upgrade; false when the purchase was declined or could not be paid.
    eng::Task<bool> UpgradeAsync();

protected:
    void OnDestroyed() override;

private:
    void ReadRecord();
    void ShowState();
    void SetInitialProgress(int amount);

    Parts _parts;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
    std::shared_ptr<IEventBus> _eventBus;
    InGamePurchaseController* _purchases = nullptr;
    std::function<void()> _onPowerPoints;
    StrikerViewInfo _strikerViewInfo;
    std::string _skin;
    int _targetPieces = 0;
    CardState _cardState = CardState::Locked;
    eng::ListenerId _upgradeListener{};
    bool _upgrading = false;
};

}  // namespace carrom
