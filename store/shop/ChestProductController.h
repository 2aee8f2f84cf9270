#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/ChestData.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

// One chest tile of the shop: its chest's picture, title, price in coins or gems, an info button and a
// buy button.
class ChestProductView final : public eng::Component {
public:
    void SetParts(eng::Text* title, eng::Text* price, eng::Button* infoButton, eng::Button* purchaseButton) {
        _title = title;
        _price = price;
        _infoButton = infoButton;
        _purchaseButton = purchaseButton;
    }
    eng::Text* Title() const { return _title.Get(); }
    eng::Text* Price() const { return _price.Get(); }
    eng::Button* InfoButton() const { return _infoButton.Get(); }
    eng::Button* PurchaseButton() const { return _purchaseButton.Get(); }
    // One picture per chest type; the tile shows the one of its chest.
    void AddChestPicture(std::string type, eng::SceneObject* picture) {
        _chests.push_back({std::move(type), eng::Ref<eng::SceneObject>(picture)});
    }
    // The picture of `type`; the kinds above the top picture show the top one (the last added).
    void ShowChest(const std::string& type);

private:
    struct ChestPicture {
        std::string type;
        eng::Ref<eng::SceneObject> picture;
    };
    std::vector<ChestPicture> _chests;
    eng::Ref<eng::Text> _title;
    eng::Ref<eng::Text> _price;
    eng::Ref<eng::Button> _infoButton;
    eng::Ref<eng::Button> _purchaseButton;
};

// Buys a chest with coins or gems and opens it at once; the chest never goes into a slot. The chest is
// owed in the player's file from the write that takes its price until a popup gives it, so a game that
// ends before has it given at the next start.
class ChestProductController final : public eng::Component, public eng::IInjectable {
public:
    // Opening a chest and showing its information belong to the chest screens: the opening is told of a
    // chest bought, which the player's file owes by then.
    using ChestAction = std::function<void(const ChestData&)>;

    void Construct(eng::Resolver& resolver) override;
    void SetView(ChestProductView* view) { _view = view; }
    void SetPurchaseController(InGamePurchaseController* controller) { _inGamePurchaseController = controller; }
    // The file that owes a chest bought (a tile made at run time is not injected).
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetChestActions(ChestAction openChest, ChestAction showInfo) {
        _openChest = std::move(openChest);
        _showInfo = std::move(showInfo);
    }

    void Setup(const ChestData& chestData);
    eng::Task<> PurchaseChest();
    const ChestData& Data() const { return _chestData; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Subscribe();

    eng::Ref<ChestProductView> _view;
    eng::Ref<InGamePurchaseController> _inGamePurchaseController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    ChestData _chestData;
    ChestAction _openChest;
    ChestAction _showInfo;
    eng::ListenerId _infoId = 0;
    eng::ListenerId _purchaseId = 0;
};

}  // namespace carrom
