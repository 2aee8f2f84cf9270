/*
 * Fills in and switches the widgets of a single calendar cell. Each part is looked up through its
 * reference at the moment of use, and a part that is gone or was never set is skipped. The state
 * methods only touch the parts they name and none restores an earlier look.
 */
#include "season/daily/ui/RewardElementView.h"

#include "engine/core/SceneObject.h"

namespace carrom {
namespace {

void SetActive(eng::SceneObject* object, bool value) {
    if (object) object->SetActive(value);
}
void SetActive(eng::Component* component, bool value) {
    if (component) component->GetObject().SetActive(value);
}

}  // namespace

void RewardElementView::SetParts(const Parts& parts) {
    _root = parts.root;
    _dayNumber = parts.dayNumber;
    _rewardText = parts.rewardText;
    _availableOnText = parts.availableOnText;
    _defaultBackground = parts.defaultBackground;
    _specialBackground = parts.specialBackground;
    _alreadyCollected = parts.alreadyCollected;
    _coinsIcon = parts.coinsIcon;
    _gemsIcon = parts.gemsIcon;
    _getButton = parts.getButton;
}

void RewardElementView::Write(eng::Ref<eng::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

template <class T>
void RewardElementView::Show(eng::Ref<T>& part, bool value) {
    SetActive(part.Get(), value);
}

// Exactly one of the two icons is left visible, whichever was on before.
void RewardElementView::ShowIcons(bool coins) {
    Show(_coinsIcon, coins);
    Show(_gemsIcon, !coins);
}

void RewardElementView::AsFocus() {
    Show(_defaultBackground, false);
    Show(_specialBackground, true);
}

void RewardElementView::AsCollectable() {
    Show(_getButton, true);
}

void RewardElementView::AsAvailableOn() {
    Show(_availableOnText, true);
}

// Call this after AsCollectable if both apply: the reverse order would bring the button back on a
// dimmed cell.
void RewardElementView::AsAlreadyCollected() {
    if (auto* root = _root.Get()) root->SetAlpha(0.5f);
    Show(_alreadyCollected, true);
    Show(_getButton, false);
}

// Drops all click listeners, including those that others attached through GetButton.
void RewardElementView::OnDestroyed() {
    if (auto* button = _getButton.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
