/*
 * Declares a calendar cell as a set of references to its widgets, handed over in one go by
 * SetParts. Until then the setters find no part and change nothing, so SetParts comes first, then
 * the texts and icon, then the state methods. The cell holds no reward data and decides nothing
 * about the day; its caller does.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace carrom {

// One day of the daily-reward calendar on screen.
class RewardElementView final : public eng::Component {
public:
    // A part left out stays null, and the calls that concern it then do nothing.
    struct Parts {
        eng::AlphaGroup* root = nullptr;
        eng::Text* dayNumber = nullptr;
        eng::Text* rewardText = nullptr;
        eng::Text* availableOnText = nullptr;
        eng::SceneObject* defaultBackground = nullptr;
        eng::SceneObject* specialBackground = nullptr;
        eng::SceneObject* alreadyCollected = nullptr;
        eng::SceneObject* coinsIcon = nullptr;
        eng::SceneObject* gemsIcon = nullptr;
        eng::Button* getButton = nullptr;
    };
    void SetParts(const Parts& parts);

    void DayNumber(const std::string& text) { Write(_dayNumber, text); }
    void RewardText(const std::string& text) { Write(_rewardText, text); }
    void AvailableOnText(const std::string& text) { Write(_availableOnText, text); }
    // May be null, so check it before adding a click listener.
    eng::Button* GetButton() const { return _getButton.Get(); }
    void SetCoinsIcon() { ShowIcons(true); }
    void SetGemsIcon() { ShowIcons(false); }
    // Today's cell.
    void AsFocus();
    void AsCollectable();
    void AsAlreadyCollected();
    void AsAvailableOn();

protected:
    void OnDestroyed() override;

private:
    static void Write(eng::Ref<eng::Text>& text, const std::string& value);
    // Defined in the .cpp, so only code in that file can use it.
    template <class T>
    static void Show(eng::Ref<T>& part, bool value);
    void ShowIcons(bool coins);

    eng::Ref<eng::AlphaGroup> _root;
    eng::Ref<eng::Text> _dayNumber, _rewardText, _availableOnText;
    eng::Ref<eng::SceneObject> _defaultBackground, _specialBackground, _alreadyCollected, _coinsIcon, _gemsIcon;
    eng::Ref<eng::Button> _getButton;
};

}  // namespace carrom
