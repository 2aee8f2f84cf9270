/*
 * Fills the inventory cards and switches their look by state. The base card takes its parts,
 * copies the item's data and passes a state on to the dimmer and the state objects; the piece set
 * and power cards add progress toward an unlock, using the same text and fill helpers. Parts are
 * optional: a missing one is skipped and the rest of the card is still updated.
 */
#include "menus/inventory/InventoryButton.h"

#include <string>

#include "menus/inventory/StrikerPropertiesView.h"

namespace carrom {

// The numbers are not limited here: 12 pieces of 10 read "12/10" beside a bar that is simply full.
std::string PiecesText(int pieces, int target) {
    return std::to_string(pieces) + "/" + std::to_string(target);
}

// Limits the share to 0 to 1: 3 of 10 gives 0.3 and 12 of 10 gives 1. The casts matter, since
// whole-number division would turn 3 of 10 into 0.
float PiecesFill(int pieces, int target) {
    if (target <= 0) return 0;
    float fill = static_cast<float>(pieces) / static_cast<float>(target);
    return fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

void InventoryButton::SetInventoryParts(eng::Image* dimmer, eng::Text* title, eng::Button* purchaseButton,
                                        eng::Text* priceText) {
    _dimmer = eng::Ref<eng::Image>(dimmer);
    _titleText = eng::Ref<eng::Text>(title);
    _priceText = eng::Ref<eng::Text>(priceText);
    _purchaseButton = eng::Ref<eng::Button>(purchaseButton);
    // The listener captures this card, so OnDestroyed must remove it. Only one id is kept, so set
    // the parts once per card.
    if (purchaseButton)
        _purchaseListener = purchaseButton->OnClick().AddListener([this] { OnPurchaseClick.Invoke(*this); });
}

void InventoryButton::SetupData(const InventoryItem& data) {
    _data = data;
    if (auto* title = _titleText.Get()) title->SetPlainText(data.Title);
    if (auto* price = _priceText.Get()) price->SetPlainText(std::to_string(data.Gems));
    if (auto* lock = _levelLockText.Get()) lock->SetPlainText(_levelLockTextFormat);
}

void InventoryButton::SetRarityBackgrounds(const std::string& rarity) {
    for (const auto& background : _backgrounds)
        if (auto* b = background.Get()) b->Setup(rarity);
}

// Only Available makes the card available; NeedBuy does not, though it is not dimmed either. The
// dimmer changes its alpha alone and keeps its authored colour.
void InventoryButton::SetState(InventoryItemState state) {
    _state = state;
    SetAvailable(state == InventoryItemState::Available);
    if (auto* dimmer = _dimmer.Get()) {
        eng::Color color = dimmer->GetColor();
        color.a = state == InventoryItemState::Locked ? 0.3f : 0;
        dimmer->SetColor(color);
    }
    // Each object decides for itself: one set to Locked and inverted shows on Available and
    // NeedBuy.
    for (const auto& stateObject : _stateObjects)
        if (auto* object = stateObject.Get()) object->Setup(state);
}

void InventoryButton::OnDestroyed() {
    if (auto* button = _purchaseButton.Get()) button->OnClick().RemoveListener(_purchaseListener);
    OnPurchaseClick.RemoveAllListeners();
    SkinButton::OnDestroyed();
}

void PuckButton::SetupPuck(int level, int pieces, int unlockPieces, const std::string& rarity) {
    SetRarityBackgrounds(rarity);
    if (auto* text = _rarityText.Get()) text->SetPlainText(rarity);
    // An owned set stops here, so its bar and progress text keep whatever they showed before; the
    // rarity above is updated at any level.
    if (level > 0) return;
    if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(PiecesFill(pieces, unlockPieces));
    if (auto* progress = _progress.Get()) progress->SetPlainText(PiecesText(pieces, unlockPieces));
}

// Collecting is tested first and wins over the level: a level 0 power being collected shows its
// progress, not the lock. A power that is neither collecting nor at level 0 shows neither
// container.
void PowerButton::SetupPower(bool collecting, int level, int pieces, int unlockPieces) {
    auto show = [](const eng::Ref<eng::SceneObject>& ref, bool value) {
        if (auto* object = ref.Get()) object->SetActive(value);
    };
    if (collecting) {
        if (auto* progress = _progress.Get()) progress->SetPlainText(PiecesText(pieces, unlockPieces));
        if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(PiecesFill(pieces, unlockPieces));
        show(_lockedContainer, false);
        show(_progressContainer, true);
    } else if (level == 0) {
        show(_lockedContainer, true);
        show(_progressContainer, false);
    } else {
        show(_lockedContainer, false);
        show(_progressContainer, false);
    }
}

void PowerButton::ShowBonus(const std::string& striker, const StrikerParameters& bonus) {
    if (auto* view = _propertiesView.Get()) view->SetupData(striker, bonus);
}

}  // namespace carrom
