#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/game/InventoryItem.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/items/SkinButton.h"

namespace carrom {

enum class InventoryTabType { Striker = 0, Power = 1, Pucks = 2 };
enum class InventoryItemState { Available = 0, Locked = 1, NeedBuy = 2 };

// A part of a button shown on one state (or, inverted, on every other).
class InventoryStateObject final : public eng::Component {
public:
    void SetState(InventoryItemState state, bool invertActive = false) {
        _state = state;
        _invertActive = invertActive;
    }
    void Setup(InventoryItemState state) { GetObject().SetActive((state == _state) != _invertActive); }

private:
    InventoryItemState _state = InventoryItemState::Available;
    bool _invertActive = false;
};

// A card's background for one rarity, shown only on a card of that rarity.
class RarityBackground final : public eng::Component {
public:
    void SetRarity(std::string rarity) { _rarity = std::move(rarity); }
    void Setup(const std::string& rarity) {
        const bool shown = rarity == _rarity;
        if (GetObject().ActiveSelf() != shown) GetObject().SetActive(shown);
    }

private:
    std::string _rarity;
};

// The "{0}/{1}" of a bar, and the bar's fill; an empty target shows an empty bar.
std::string PiecesText(int pieces, int target);
float PiecesFill(int pieces, int target);

// An item of an inventory page: its title, its price in gems while locked, and the state it stands in.
class InventoryButton : public SkinButton {
public:
    eng::UiEvent<InventoryButton&> OnPurchaseClick;

    void SetInventoryParts(eng::Image* dimmer, eng::Text* title, eng::Button* purchaseButton, eng::Text* priceText);
    // The line a card with a level lock shows while the item is locked, and its text as authored.
    void SetLevelLock(eng::Text* levelLockText, std::string levelLockTextFormat) {
        _levelLockText = eng::Ref<eng::Text>(levelLockText);
        _levelLockTextFormat = std::move(levelLockTextFormat);
    }
    void AddStateObject(InventoryStateObject& stateObject) { _stateObjects.emplace_back(&stateObject); }
    void AddRarityBackground(RarityBackground& background) { _backgrounds.emplace_back(&background); }
    // Shows the background of that rarity and hides the others.
    void SetRarityBackgrounds(const std::string& rarity);

    const InventoryItem& Data() const { return _data; }
    virtual void SetupData(const InventoryItem& data);
    void SetState(InventoryItemState state);
    InventoryItemState State() const { return _state; }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Image> _dimmer;
    eng::Ref<eng::Text> _titleText;
    eng::Ref<eng::Button> _purchaseButton;
    eng::Ref<eng::Text> _priceText;
    eng::Ref<eng::Text> _levelLockText;
    std::vector<eng::Ref<InventoryStateObject>> _stateObjects;
    std::string _levelLockTextFormat;
    std::vector<eng::Ref<RarityBackground>> _backgrounds;
    InventoryItem _data;
    InventoryItemState _state = InventoryItemState::Available;
    eng::ListenerId _purchaseListener{};
};

// A piece set's card: its pieces toward the unlock while locked.
class PuckButton final : public InventoryButton {
public:
    void SetPuckParts(eng::Slider* slider, eng::Text* progress, eng::Text* rarity) {
        _slider = eng::Ref<eng::Slider>(slider);
        _progress = eng::Ref<eng::Text>(progress);
        _rarityText = eng::Ref<eng::Text>(rarity);
    }
    void SetupPuck(int level, int pieces, int unlockPieces, const std::string& rarity);

private:
    eng::Ref<eng::Slider> _slider;
    eng::Ref<eng::Text> _progress;
    eng::Ref<eng::Text> _rarityText;
};

// A power's card: the points of the power now collecting them, or a lock on the later ones.
class PowerButton final : public InventoryButton {
public:
    void SetPowerParts(eng::SceneObject* progressContainer, eng::SceneObject* lockedContainer, eng::Slider* slider,
                       eng::Text* progress) {
        _progressContainer = eng::Ref<eng::SceneObject>(progressContainer);
        _lockedContainer = eng::Ref<eng::SceneObject>(lockedContainer);
        _slider = eng::Ref<eng::Slider>(slider);
        _progress = eng::Ref<eng::Text>(progress);
    }
    void SetPropertiesView(StrikerPropertiesView* propertiesView) { _propertiesView = propertiesView; }
    void SetupPower(bool collecting, int level, int pieces, int unlockPieces);
    // The striker's bars with this power's bonus, so a card shows what the power adds before it is won.
    void ShowBonus(const std::string& striker, const StrikerParameters& bonus);

private:
    eng::Ref<StrikerPropertiesView> _propertiesView;
    eng::Ref<eng::SceneObject> _progressContainer;
    eng::Ref<eng::SceneObject> _lockedContainer;
    eng::Ref<eng::Slider> _slider;
    eng::Ref<eng::Text> _progress;
};

}  // namespace carrom
