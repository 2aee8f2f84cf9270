/*
 * Gives the reward cards access to the scene objects of their layout. A builder hands over the
 * whole set of references once through SetParts, and the cards then fetch single parts as plain
 * pointers. It holds no display logic; showing, scaling and animating are done by the cards.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace carrom {

// The parts of a reward card that its builder wires up; the base card uses the faces, the watch-ad
// button and the alpha group, the concrete cards the rest.
struct RewardCardParts {
    // Each face has its description in a separate object, because the large cards scale the
    // description independently of the turning face.
    eng::Ref<eng::SceneObject> rewardContainer;
    eng::Ref<eng::SceneObject> rewardDescriptionContainer;
    eng::Ref<eng::SceneObject> extraContainer;
    eng::Ref<eng::SceneObject> extraDescriptionContainer;
    eng::Ref<eng::Button> watchAdButton;
    eng::Ref<eng::Text> descriptionText;
    // Fades the whole small card in, whichever face it shows.
    eng::Ref<eng::AlphaGroup> canvasGroup;
    eng::Ref<eng::Image> background;
    // The object is what gets shown, hidden and scaled; the text beside it carries the number.
    eng::Ref<eng::SceneObject> powerPoints;
    eng::Ref<eng::Text> powerPointsText;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> progressText;
    // Hidden or scaled as a whole when a card has no progress to show, separately from the
    // slider's own scale.
    eng::Ref<eng::SceneObject> progressContainer;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Text> upgradeCost;
};

class RewardCardView final : public eng::Component {
public:
    // Replaces the complete set, so a part left out of the argument ends up empty.
    void SetParts(RewardCardParts parts) { _parts = std::move(parts); }

    // The getters hand out non-owning pointers. A layout may lack a part, so callers test for null
    // or pass the pointer to helpers that do.
    eng::SceneObject* RewardContainer() const { return _parts.rewardContainer.Get(); }
    eng::SceneObject* RewardDescriptionContainer() const { return _parts.rewardDescriptionContainer.Get(); }
    eng::SceneObject* ExtraContainer() const { return _parts.extraContainer.Get(); }
    eng::SceneObject* ExtraDescriptionContainer() const { return _parts.extraDescriptionContainer.Get(); }
    eng::Button* WatchAdButton() const { return _parts.watchAdButton.Get(); }
    eng::Text* DescriptionText() const { return _parts.descriptionText.Get(); }
    eng::AlphaGroup* CanvasGroup() const { return _parts.canvasGroup.Get(); }
    eng::Image* Background() const { return _parts.background.Get(); }
    eng::SceneObject* PowerPoints() const { return _parts.powerPoints.Get(); }
    eng::Text* PowerPointsText() const { return _parts.powerPointsText.Get(); }
    eng::Slider* Slider() const { return _parts.slider.Get(); }
    eng::Text* ProgressText() const { return _parts.progressText.Get(); }
    eng::SceneObject* ProgressContainer() const { return _parts.progressContainer.Get(); }
    eng::Text* AmountText() const { return _parts.amountText.Get(); }
    eng::Text* UpgradeCost() const { return _parts.upgradeCost.Get(); }

private:
    RewardCardParts _parts;
};

}  // namespace carrom
