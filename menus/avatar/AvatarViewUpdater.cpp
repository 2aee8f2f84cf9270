/*
 * Subscribes to four fields of the saved profile and, when one of them changes, redraws the whole
 * card through AvatarView::SetProfile. The subscriptions last until the next Construct or the
 * object's destruction.
 */
#include "menus/avatar/AvatarViewUpdater.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/avatar/AvatarView.h"

namespace carrom {

void AvatarViewUpdater::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<UserSaveFile>());
}

void AvatarViewUpdater::Construct(std::shared_ptr<UserSaveFile> userSave) {
    // Dropping the old subscriptions first keeps a previously injected save from redrawing this
    // card.
    OnDestroyed();
    _userSave = std::move(userSave);
    if (!_userSave) return;
    ProfileData& profile = _userSave->Profile();
    // The callback goes through a Ref, not a bare this, so one that arrives late finds null and
    // does nothing.
    eng::Ref<AvatarViewUpdater> self(this);
    auto redraw = [self] {
        if (auto* updater = self.Get()) updater->UpdateView();
    };
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<int>(profile.level, redraw, this));
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(profile.name, redraw, this));
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(profile.avatarSkin, redraw, this));
    _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(profile.frameSkin, redraw, this));
}

void AvatarViewUpdater::UpdateView() {
    auto* view = GetObject().GetComponent<AvatarView>();
    if (view && _userSave) view->SetProfile(_userSave->Profile());
}

void AvatarViewUpdater::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

}  // namespace carrom
