#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "season/missions/ChestContainerData.h"

namespace carrom {

// The missions chest of the missions popup: its kind's picture, its bar and count, and the section that
// lets the player open it once it is full.
class PrizeContainerView final : public eng::Component {
public:
    struct Parts {
        eng::Text* progressText = nullptr;
        eng::Button* collectChestButton = nullptr;
        eng::SceneObject* bronzeChest = nullptr;
        eng::SceneObject* silverChest = nullptr;
        eng::SceneObject* goldChest = nullptr;
        eng::SceneObject* frame = nullptr;
        eng::Slider* slider = nullptr;
        // Holds the chest's pictures; a full chest stands at `EndPosition`, one filling at `StartPosition`.
        eng::SceneObject* chestContainer = nullptr;
        // Lights up behind a full chest.
        eng::Image* glow = nullptr;
    };
    void SetParts(const Parts& parts);

    void Initialize(const ChestContainerData& chest);
    void SetCollectSection(bool isCompleted);
    // Pops the open section in when the chest has just become full.
    eng::Task<> ShowCollectButtonAsync(const ChestContainerData& chest);
    eng::Slider* Slider() const { return _slider.Get(); }
    // The count the text shows, counted up while a mission's points arrive.
    eng::ReactiveProperty<int>& PreviousCount() { return _previousCount; }

    eng::Event<> OnCollectChestButtonClicked;
    float FadeInDuration = 0.7f;
    eng::Vec2 StartPosition{-360, 0};
    eng::Vec2 EndPosition{-320, 0};

protected:
    void OnDestroyed() override;

private:
    void SetChest(const std::string& type, bool full);

    eng::Ref<eng::Text> _progressText;
    eng::Ref<eng::Button> _collectChestButton;
    eng::Ref<eng::SceneObject> _bronzeChest, _silverChest, _goldChest, _frame;
    eng::Ref<eng::Slider> _slider;
    eng::Ref<eng::SceneObject> _chestContainer;
    eng::Ref<eng::Image> _glow;
    eng::Sequence _fullChest;
    ChestContainerData _chestContainerData;
    eng::ReactiveProperty<int> _previousCount{0};
    eng::Subscription _countWatch;
};

}  // namespace carrom
