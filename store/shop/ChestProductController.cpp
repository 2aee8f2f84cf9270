/*
 * Runs one chest tile of the shop. Setup copies the chest and fills the tile; the buy button
 * starts PurchaseChest, which awaits the purchase controller and then passes the paid chest to the
 * open action. Both OnCreated and Setup attach the button listeners, because the view may be set
 * after the component is created, and OnDestroyed takes them off.
 */
#include "store/shop/ChestProductController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"

namespace carrom {

void ChestProductView::ShowChest(const std::string& type) {
    // With Bronze, Silver and Gold added in that order, an unlisted type leaves this false, and
    // only i = 2 (2 + 1 == 3), Gold, is switched on.
    bool known = false;
    for (const auto& chest : _chests) known = known || chest.type == type;
    for (size_t i = 0; i < _chests.size(); ++i)
        if (auto* picture = _chests[i].picture.Get())
            picture->SetActive(known ? _chests[i].type == type : i + 1 == _chests.size());
}

void ChestProductController::Construct(eng::Resolver& resolver) {
    // A file or controller set by hand earlier is kept; the resolver only fills the gaps.
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_inGamePurchaseController)
        if (auto controller = resolver.TryGet<InGamePurchaseController>()) _inGamePurchaseController = controller.get();
}

void ChestProductController::OnCreated() {
    Subscribe();
}

// May be called repeatedly: a nonzero id marks a button that already has its listener, so one tap
// does not start two purchases.
void ChestProductController::Subscribe() {
    ChestProductView* view = _view.Get();
    if (!view) return;
    if (!_infoId && view->InfoButton())
        _infoId = view->InfoButton()->OnClick().AddListener([this] {
            if (_showInfo) _showInfo(_chestData);
        });
    if (!_purchaseId && view->PurchaseButton())
        _purchaseId = view->PurchaseButton()->OnClick().AddListener([this] { eng::Forget(PurchaseChest()); });
}

void ChestProductController::OnDestroyed() {
    if (ChestProductView* view = _view.Get()) {
        if (view->InfoButton() && _infoId) view->InfoButton()->OnClick().RemoveListener(_infoId);
        if (view->PurchaseButton() && _purchaseId) view->PurchaseButton()->OnClick().RemoveListener(_purchaseId);
    }
    _infoId = _purchaseId = 0;
}

void ChestProductController::Setup(const ChestData& chestData) {
    _chestData = chestData;
    Subscribe();
    ChestProductView* view = _view.Get();
    if (!view) return;
    // The tag is rich text, hence SetText below: 120 gems read "120 <sprite=2>".
    const char* sprite = chestData.Price.type == CurrencyType::Gems ? " <sprite=2>" : " <sprite=1>";
    if (view->Price()) view->Price()->SetText(std::to_string(chestData.Price.value) + sprite);
    if (view->Title()) view->Title()->SetPlainText(chestData.League + " Chest");
    view->ShowChest(chestData.Type);
}

eng::Task<> ChestProductController::PurchaseChest() {
    InGamePurchaseController* purchases = _inGamePurchaseController.Get();
    if (!purchases || !_userSaveFile) co_return;
    // Held here: a chest that was paid for opens even when its tile went meanwhile.
    const ChestData chest = _chestData;
    const ChestAction open = _openChest;
    // The grant owns copies of the file pointer and the chest, so it does not need this tile to be
    // alive when it runs.
    auto owe = [save = _userSaveFile, chest] {
        save->OweChest(chest);
        return true;
    };
    // No confirmation and no way to the shop are asked for. After the wait only locals are used,
    // not members.
    const bool bought = co_await purchases->TryPurchase(chest.Type, chest.Price.type, chest.Price.value, false, false,
                                                        PurchaseCharge::Now, std::move(owe));
    if (bought && open) open(chest);
}

}  // namespace carrom
