#include "match/ui/PlayerView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/ProfileData.h"

namespace carrom {
namespace {

eng::RectTransform& Child(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Text& Label(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size, float font) {
    auto& label = Child(parent, name, position, size).GetObject().AddComponent<eng::Text>();
    label.SetFontSize(font);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(eng::TextAlignment::Center);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

PlayerView& PlayerView::Build(eng::SceneObject& parent, const std::string& name, eng::Vec2 anchoredPosition) {
    auto& root = Child(parent, name, anchoredPosition, {180, 240}).GetObject();
    auto& view = root.AddComponent<PlayerView>();

    // The ring sits behind the avatar and shows only during the side's turn.
    auto& timer = Child(root, "TimerImage", {0, 30}, {176, 176}).GetObject().AddComponent<eng::Image>();
    timer.SetColor({0.35f, 0.85f, 0.4f, 1});
    timer.SetRaycastTarget(false);
    view.SetTimerImage(&timer);

    auto& avatarObject = Child(root, "Avatar", {0, 30}, {150, 150}).GetObject();
    auto& avatar = avatarObject.AddComponent<eng::Image>();
    avatar.SetPreserveAspect(true);
    avatar.SetRaycastTarget(false);
    view.SetAvatarGreyScale(&avatarObject.AddComponent<ImageGreyScale>());

    view.SetNameText(&Label(root, "Name", {0, -72}, {180, 40}, 30));
    view.SetLevelText(&Label(root, "Level", {60, 90}, {48, 36}, 26));
    return view;
}

void PlayerView::Initialize(const ProfileData& profileData) {
    if (eng::Text* name = _nameText.Get()) name->SetPlainText(profileData.name.Value());
    if (eng::Text* level = _levelText.Get()) level->SetText(std::to_string(profileData.level.Value()));
    _avatarSkin = profileData.avatarSkin.Value();
}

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

eng::Vec3 PlayerView::AvatarPosition() const {
    if (ImageGreyScale* grey = _avatarGreyScale.Get()) return grey->GetTransform().Position();
    return GetTransform().Position();
}

void PlayerView::OnDestroyed() {
    _greyTween.Kill();
    _timerTween.Kill();
}

void PlayerView::SetTimerVisible(bool value, bool animate) {
    eng::Image* timer = _timerImage.Get();
    if (!timer) return;
    _timerTween.Kill();
    const float target = value ? 1.0f : 0.0f;
    if (!animate) {
        eng::Color color = timer->GetColor();
        color.a = target;
        timer->SetColor(color);
        return;
    }
    eng::Ref<eng::Image> image(timer);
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
