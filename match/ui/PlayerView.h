#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/ImageGreyScale.h"
#include "match/gameplay/IPlayerView.h"
#include "menus/avatar/AvatarView.h"
#include "menus/timers/TimerListeners.h"

namespace carrom {

// One side's avatar on the match screen with its name, level and the turn countdown ring.
class PlayerView final : public eng::Component, public IPlayerView {
public:
    static constexpr float TimerFadeSeconds = 0.25f;
    // The turn ring's side and the avatar's picture inside it, in canvas units.
    static constexpr float RingSize = 150;
    static constexpr float AvatarSize = 106;

    static PlayerView& Build(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchoredPosition);

    void SetNameText(eng::Text* text) { _nameText = text; }
    void SetLevelText(eng::Text* text) { _levelText = text; }
    void SetAvatarGreyScale(ImageGreyScale* greyScale) { _avatarGreyScale = greyScale; }
    void SetTimerImage(eng::Image* image) { _timerImage = image; }
    // The avatar card that shows the profile's picture, frame, name and level, and the countdown's
    // image that shows the turn's time; without them the view writes the texts and fades the image.
    void SetAvatarView(AvatarView* view) { _avatarView = view; }
    void SetTurnTimer(carrom::TimerImage* timer) { _turnTimer = timer; }
    AvatarView* GetAvatarView() const { return _avatarView.Get(); }
    eng::Text* NameText() const { return _nameText.Get(); }
    eng::Text* LevelText() const { return _levelText.Get(); }
    ImageGreyScale* AvatarGreyScale() const { return _avatarGreyScale.Get(); }
    eng::Image* TimerImage() const { return _timerImage.Get(); }
    // The avatar skin key of the profile shown, for the loader of avatar pictures.
    const std::string& AvatarSkin() const { return _avatarSkin; }

    void Initialize(const ProfileData& profileData) override;
    void SetActive(bool value, bool animate) override;
    eng::Vec3 AvatarPosition() const override;

protected:
    void OnDestroyed() override;

private:
    void SetTimerVisible(bool value, bool animate);

    eng::Ref<eng::Text> _nameText;
    eng::Ref<eng::Text> _levelText;
    eng::Ref<ImageGreyScale> _avatarGreyScale;
    eng::Ref<eng::Image> _timerImage;
    eng::Ref<AvatarView> _avatarView;
    eng::Ref<carrom::TimerImage> _turnTimer;
    std::string _avatarSkin;
    eng::Tween _greyTween;
    eng::Tween _timerTween;
};

}  // namespace carrom
