/*
 * Fills one board row from a player's data and loads the avatar picture apart from the texts. The
 * controller stores the player and hands it to the view; a tap on the avatar travels back as an
 * event, and the controller answers it by opening the profile. The plain fill shows the row at
 * once and lets the picture follow, while the awaited fill loads the picture first and then writes
 * and shows the rest. Rows are reused for other players, so both ways cancel the row's earlier
 * picture load through one shared cancellation source before starting the next.
 */
#include "social/leaderboard/LeaderboardsElement.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "framework/ui/PopupController.h"
#include "social/leaderboard/AvatarSprites.h"
#include "social/leaderboard/LeaderboardTexts.h"
#include "social/profile/ProfilePopup.h"

namespace carrom {

void LeaderboardsElementView::Construct(eng::Resolver& resolver) {
    SetServices(resolver.TryGet<SkinInfo>(), resolver.TryGet<RemoteGlobalConfig>(), resolver.TryGet<IHttpService>());
}

void LeaderboardsElementView::SetServices(std::shared_ptr<SkinInfo> skinInfo,
                                          std::shared_ptr<RemoteGlobalConfig> config,
                                          std::shared_ptr<IHttpService> httpService) {
    // A null argument keeps the service set before, so a later call can supply just the ones that
    // were missing.
    if (skinInfo) _skinInfo = std::move(skinInfo);
    if (config) _remoteGlobalConfig = std::move(config);
    if (httpService) _httpService = std::move(httpService);
}

void LeaderboardsElementView::OnCreated() {
    if (auto* button = _parts.avatarButton)
        _avatarClick = button->OnClick().AddListener([this] { OnAvatarButtonClicked.Raise(); });
}

void LeaderboardsElementView::OnDestroyed() {
    // Stops a picture load still running for this row; the load also checks its own reference to
    // the row before it shows anything.
    _avatarSource.Cancel();
    if (auto* button = _parts.avatarButton) button->OnClick().RemoveListener(_avatarClick);
}

void LeaderboardsElementView::SetElement(const PlayerDto& player, bool isPlayer) {
    SetBox(isPlayer);
    SetMedal(player.Place);
    SetAvatar(player.Avatar);
    SetTexts(player);
    Show();
}

eng::Task<> LeaderboardsElementView::SetElementAsync(PlayerDto player, bool isPlayer, eng::CancellationToken token) {
    // A call cancelled beforehand leaves before it disturbs a picture load already under way.
    if (token.IsCancellationRequested()) co_return;
    // A load of this row still on its way would put an earlier player's picture over this one.
    _avatarSource.Cancel();
    // The linked source ends the load either when the caller cancels or when this row is filled
    // again.
    _avatarSource = eng::CancellationTokenSource::CreateLinkedTokenSource({token});
    eng::Ref<LeaderboardsElementView> self(this);
    auto load = SetAvatarAsync(player.Avatar, _avatarSource.Token());
    co_await load;
    // The row may have been destroyed during the wait, so its members are touched only after this
    // check.
    if (token.IsCancellationRequested() || !self) co_return;
    SetBox(isPlayer);
    SetMedal(player.Place);
    SetTexts(player);
    Show();
}

void LeaderboardsElementView::SetTexts(const PlayerDto& player) {
    if (auto* t = _parts.place) t->SetText(std::to_string(player.Place));
    if (auto* t = _parts.name) t->SetPlainText(player.UserName);
    if (auto* t = _parts.money) t->SetText(std::to_string(player.GoldWeeklyWinnings));
    if (auto* t = _parts.level) t->SetText(std::to_string(player.Level));
    if (auto* t = _parts.rank) {
        // Without the config the rank becomes an empty text, which clears the rank of the row's
        // earlier player.
        std::string rank = _remoteGlobalConfig
                               ? leaderboard_texts::RankOf(_remoteGlobalConfig->Data().Levels, player.Level)
                               : std::string();
        t->SetPlainText(rank);
    }
    if (auto* f = _parts.flag; f && _skinInfo) f->SetSprite(_skinInfo->GetFlagSprite(player.CountryCode));
}

void LeaderboardsElementView::SetBox(bool isPlayer) {
    if (auto* o = _parts.playerContainer) o->SetActive(isPlayer);
    if (auto* o = _parts.defaultContainer) o->SetActive(!isPlayer);
}

void LeaderboardsElementView::SetMedal(int place) {
    // Each medal is set on every call because the row is reused: going from place 3 to place 4
    // switches the bronze one off and leaves all three hidden.
    if (auto* o = _parts.goldMedal) o->SetActive(place == 1);
    if (auto* o = _parts.silverMedal) o->SetActive(place == 2);
    if (auto* o = _parts.bronzeMedal) o->SetActive(place == 3);
}

void LeaderboardsElementView::SetAvatar(const AvatarDto& avatar) {
    _avatarSource.Cancel();
    // A cancelled source stays cancelled, so the new load needs a fresh one or it would be stopped
    // by the old token.
    _avatarSource = eng::CancellationTokenSource();
    eng::Forget(SetAvatarAsync(avatar, _avatarSource.Token()));
}

eng::Task<> LeaderboardsElementView::SetAvatarAsync(AvatarDto avatar, eng::CancellationToken token) {
    // The frame comes from the skin and changes at once, ahead of the picture.
    if (_skinInfo)
        if (auto* frame = _parts.avatarFrame) frame->SetSprite(_skinInfo->GetFrameSprite(avatar.FrameId));
    eng::Ref<LeaderboardsElementView> self(this);
    auto load = avatar_sprites::LoadAsync(std::move(avatar), _skinInfo, _httpService, token);
    auto sprite = co_await std::move(load);
    // When the load brings no sprite, the picture already on the row stays.
    if (sprite && self) ShowAvatar(std::move(*sprite));
}

void LeaderboardsElementView::ShowAvatar(std::shared_ptr<eng::Sprite> sprite) {
    _avatarSprite = std::move(sprite);
    if (auto* image = _parts.avatar) image->SetSprite(_avatarSprite);
}

void LeaderboardsElementView::Show() {
    GetObject().SetActive(true);
}

void LeaderboardsElementView::Hide() {
    GetObject().SetActive(false);
}

void LeaderboardsElementView::ResetElement() {
    if (GetObject().ActiveSelf()) Hide();
}

// --- controller

void LeaderboardsElementController::Construct(eng::Resolver& resolver) {
    _popupController = resolver.TryGet<PopupController>();
}

void LeaderboardsElementController::OnCreated() {
    // The view has to be set before creation, or taps on the avatar reach nobody.
    if (auto* view = _view.Get()) _avatarClicked = view->OnAvatarButtonClicked.Subscribe([this] { OpenProfile(); });
}

void LeaderboardsElementController::OnDestroyed() {
    _avatarClicked.Dispose();
}

void LeaderboardsElementController::SetElement(const PlayerDto& player, bool isPlayer) {
    // A new object is made for each fill instead of overwriting the old one, so a profile still
    // open for the earlier player keeps its own data when this row moves on.
    _currentPlayer = std::make_shared<PlayerDto>(player);
    _place = player.Place;
    if (auto* view = _view.Get()) view->SetElement(player, isPlayer);
}

eng::Task<> LeaderboardsElementController::SetElementAsync(PlayerDto player, bool isPlayer,
                                                           eng::CancellationToken token) {
    // Player and place are stored before the wait, so Place() already answers for the new player
    // while the picture loads.
    _currentPlayer = std::make_shared<PlayerDto>(player);
    _place = player.Place;
    eng::Ref<LeaderboardsElementView> view = _view;
    if (auto* v = view.Get()) {
        auto set = v->SetElementAsync(std::move(player), isPlayer, std::move(token));
        co_await set;
    }
}

void LeaderboardsElementController::Show() {
    if (auto* view = _view.Get()) view->Show();
}

void LeaderboardsElementController::Hide() {
    if (auto* view = _view.Get()) view->Hide();
}

void LeaderboardsElementController::ResetElement() {
    if (auto* view = _view.Get()) view->ResetElement();
}

void LeaderboardsElementController::OpenProfile() {
    if (!_popupController) return;
    auto* view = _view.Get();
    // The profile gets the shared player object itself, not a copy, together with the picture the
    // row holds; without a view the picture is null.
    ProfilePopupData data(_currentPlayer, view ? view->AvatarSprite() : nullptr);
    eng::Forget(_popupController->ShowPopUpAsync<ProfilePopup>(std::move(data), {}));
}

}  // namespace carrom
