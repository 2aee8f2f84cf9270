/*
 * Shows one side of the match: avatar, name, level and a ring that marks whose turn it is. Each
 * display has two routes: an AvatarView or turn timer, when set, takes over the work, and
 * otherwise the view writes the texts and fades the ring itself. SetActive drives the grey avatar
 * and the ring together, and each has its own tween, which is killed before a new change so that
 * an older one cannot overwrite it.
 */
#include "match/ui/PlayerView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/ProfileData.h"
#include "match/ui/ViewLayout.h"
#include "menus/avatar/AvatarView.h"
#include "menus/timers/TimerListeners.h"

namespace carrom {
using namespace view_layout;

// Creates the plain parts only; an avatar card or turn timer has to be set separately.
PlayerView& PlayerView::Build(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchoredPosition) {
    auto& root = CenteredChild(parent, name, anchoredPosition, {RingSize, RingSize}).GetObject();
    auto& view = root.AddComponent<PlayerView>();

    // The ring sits round the avatar and shows only during the side's turn.
    auto& timer = CenteredChild(root, "TimerImage", {0, 0}, {RingSize, RingSize}).GetObject().AddComponent<eng::Image>();
    timer.SetColor({0.35f, 0.85f, 0.4f, 1});
    timer.SetRaycastTarget(false);
    view.SetTimerImage(&timer);

    // The 106-unit picture inside the 150-unit ring leaves a 22-unit band visible on each side.
    auto& avatarObject = CenteredChild(root, "Avatar", {0, 0}, {AvatarSize, AvatarSize}).GetObject();
    auto& avatar = avatarObject.AddComponent<eng::Image>();
    avatar.SetPreserveAspect(true);
    avatar.SetRaycastTarget(false);
    view.SetAvatarGreyScale(&avatarObject.AddComponent<ImageGreyScale>());

    // The name is centred at -75 - 20 = -95 and is 40 high, so its top edge at -75 meets the
    // ring's lower edge.
    view.SetNameText(&CenteredLabel(root, "Name", {0, -RingSize / 2 - 20}, {RingSize, 40}, 30));
    view.SetLevelText(&CenteredLabel(root, "Level", {RingSize * 0.32f, RingSize * 0.32f}, {44, 34}, 24));
    return view;
}

void PlayerView::Initialize(const ProfileData& profileData) {
    // Stored before the early return below, so AvatarSkin answers whether or not a card shows the
    // profile.
    _avatarSkin = profileData.avatarSkin.Value();
    if (AvatarView* avatar = _avatarView.Get()) {
        avatar->SetProfile(profileData);
        return;
    }
    if (eng::Text* name = _nameText.Get()) name->SetPlainText(profileData.name.Value());
    if (eng::Text* level = _levelText.Get()) level->SetText(std::to_string(profileData.level.Value()));
}

// Grey is the inverse of active: the side whose turn it is gets full colour and a visible ring,
// the waiting side a grey avatar and no ring.
void PlayerView::SetActive(bool value, bool animate) {
    if (ImageGreyScale* grey = _avatarGreyScale.Get()) {
        _greyTween.Kill();
        if (animate)
            _greyTween = grey->SetGreyScaleTween(!value).SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
        else
            grey->SetGreyScale(!value);
    }
    SetTimerVisible(value, animate);
}

// The picture's own position is preferred; without a grey-scale component the view's root stands
// in for it.
eng::Vec3 PlayerView::AvatarPosition() const {
    if (ImageGreyScale* grey = _avatarGreyScale.Get()) return grey->GetTransform().Position();
    return GetTransform().Position();
}

void PlayerView::OnDestroyed() {
    _greyTween.Kill();
    _timerTween.Kill();
}

void PlayerView::SetTimerVisible(bool value, bool animate) {
    // The qualifier is needed because inside this class the plain name TimerImage finds the
    // getter, not the type.
    if (carrom::TimerImage* turnTimer = _turnTimer.Get()) {
        turnTimer->SetVisible(value, animate);
        return;
    }
    eng::Image* timer = _timerImage.Get();
    if (!timer) return;
    _timerTween.Kill();
    const float target = value ? 1.0f : 0.0f;
    if (!animate) {
        // The colour is read back and only its alpha replaced, which keeps the ring's tint.
        eng::Color color = timer->GetColor();
        color.a = target;
        timer->SetColor(color);
        return;
    }
    eng::Ref<eng::Image> image(timer);
    // The fade starts from the alpha the ring has now, so a turn that changes halfway through a
    // fade does not make it jump. The callbacks hold a reference they check, since the image may
    // be gone when they run.
    _timerTween = eng::Tweens::Fade([image] { return image ? image->GetColor().a : 0.0f; },
                                    [image](float alpha) {
                                        if (!image) return;
                                        eng::Color color = image->GetColor();
                                        color.a = alpha;
                                        image->SetColor(color);
                                    },
                                    target, TimerFadeSeconds)
                      .SetLink(eng::Ref<eng::SceneObject>(&timer->GetObject()));
}

}  // namespace carrom
