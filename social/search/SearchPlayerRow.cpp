/*
 * Fills one result row from a player and runs its three slow jobs: loading the avatar, sending a
 * friend request and opening the profile. A row is reused for other players while such jobs are
 * pending, so each job checks on its return that it still concerns the row. The avatar relies on
 * the _load token, renewed for each player; the other two compare the player pointer they started
 * with to _player.
 */
#include "social/search/SearchPlayerRow.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/render/Texture.h"
#include "framework/ui/PopupController.h"
#include "social/profile/ProfilePopup.h"

namespace carrom {

void SearchPlayerRow::Construct(eng::Resolver& resolver) {
    _skinInfo = resolver.TryGet<SkinInfo>();
    _httpService = resolver.TryGet<IHttpService>();
    _friendsService = resolver.TryGet<IFriendsService>();
    _popupController = resolver.TryGet<PopupController>();
    _spriteCash = resolver.TryGet<SpriteCash>();
}

void SearchPlayerRow::OnCreated() {
    if (auto* b = _parts.addButton) _add = b->OnClick().AddListener([this] { eng::Forget(AddFriendAsync()); });
    if (auto* b = _parts.avatarButton)
        _avatarClick = b->OnClick().AddListener([this] { eng::Forget(OpenProfileAsync()); });
}

// _load stops the avatar download, _life the friend request and the profile, which go on when the
// row is merely hidden or reused.
void SearchPlayerRow::OnDestroyed() {
    _load.Cancel();
    _life.Cancel();
    if (auto* b = _parts.addButton) b->OnClick().RemoveListener(_add);
    if (auto* b = _parts.avatarButton) b->OnClick().RemoveListener(_avatarClick);
}

void SearchPlayerRow::InitializeAndShow(const PlayerDto& player, bool) {
    // A new object each time, even for the same player: the pointer is what tells a pending job
    // that the row has been filled again.
    _player = std::make_shared<PlayerDto>(player);
    // A reused row never keeps the texts or the picture of the player it showed before.
    if (auto* t = _parts.name) t->SetPlainText(player.UserName);
    if (auto* t = _parts.uniqueName) t->SetPlainText(player.UniqueName);
    if (auto* t = _parts.level) t->SetText("Level " + std::to_string(player.Level));
    // Without the cancel, a slow download for the previous player could put its picture over the
    // new one.
    _load.Cancel();
    _load = eng::CancellationTokenSource();
    eng::Forget(LoadAvatarAsync(player.Avatar, _load.Token()));
    Redraw();
    GetObject().SetActive(true);
}

void SearchPlayerRow::Hide() {
    _load.Cancel();
    GetObject().SetActive(false);
}

void SearchPlayerRow::Redraw() {
    bool canAsk = _player->PlayerState == PlayerState::NonFriend;
    if (auto* b = _parts.addButton) b->GetObject().SetActive(canAsk);
    if (auto* t = _parts.state) {
        t->GetObject().SetActive(!canAsk);
        // Any state other than Friend reads "Requested"; for NonFriend the label is hidden anyway.
        t->SetText(_player->PlayerState == PlayerState::Friend ? "Friend" : "Requested");
    }
}

eng::Task<> SearchPlayerRow::LoadAvatarAsync(AvatarDto avatar, eng::CancellationToken token) {
    if (_skinInfo)
        if (auto* frame = _parts.frame) frame->SetSprite(_skinInfo->GetFrameSprite(avatar.FrameId));
    auto show = [this](std::shared_ptr<eng::Sprite> sprite) {
        _avatarSprite = std::move(sprite);
        if (auto* image = _parts.avatar) image->SetSprite(_avatarSprite);
    };
    // Only the id "AvatarUrl" means a picture to fetch by address; other ids name a sprite of the
    // skin set.
    if (avatar.Id != "AvatarUrl") {
        show(_skinInfo ? _skinInfo->GetAvatarSprite(avatar.Id) : nullptr);
        co_return;
    }
    std::shared_ptr<eng::Sprite> cached;
    if (_spriteCash && _spriteCash->HasSprite(avatar.Url, cached)) {
        show(cached);
        co_return;
    }
    // The default picture stands in while the download runs, and stays if nothing arrives.
    show(_skinInfo ? _skinInfo->GetAvatarSprite("AvatarDefault") : nullptr);
    if (!_httpService) co_return;
    eng::Ref<SearchPlayerRow> self(this);
    std::shared_ptr<eng::Texture> picture;
    try {
        auto download = _httpService->GetTextureAsync(avatar.Url, token);
        picture = co_await std::move(download);
    } catch (const eng::OperationCanceledException&) {
        co_return;
    }
    // `self` comes first: the lines below touch members, which are gone if the row was destroyed
    // meanwhile.
    if (!self || token.IsCancellationRequested() || !picture) co_return;
    auto sprite = eng::Sprite::Create(picture);
    if (_spriteCash) _spriteCash->AddSprite(avatar.Url, sprite);
    show(sprite);
}

eng::Task<> SearchPlayerRow::AddFriendAsync() {
    if (!_friendsService) co_return;
    eng::Ref<SearchPlayerRow> self(this);
    auto player = _player;
    // Blocked during the request, so that a second tap does not send another one.
    if (auto* b = _parts.addButton) b->SetInteractable(false);
    bool accepted = false;
    try {
        auto request = _friendsService->AddFriendAsync(*player, _life.Token());
        accepted = co_await std::move(request);
    } catch (const eng::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    // Written to the player who was asked, even if the row shows someone else by now; only the
    // redraw depends on the row still showing them.
    if (accepted) player->PlayerState = PlayerState::OutgoingRequest;
    if (auto* b = _parts.addButton) b->SetInteractable(true);
    if (player == _player) Redraw();
}

eng::Task<> SearchPlayerRow::OpenProfileAsync() {
    if (!_popupController) co_return;
    eng::Ref<SearchPlayerRow> self(this);
    auto player = _player;
    // The profile gets the same player object as the row, not a copy made here, so a change of
    // state made through it is visible to the Redraw below.
    auto show = _popupController->ShowPopUpWithResultAsync<ProfilePopup>(ProfilePopupData(player, _avatarSprite),
                                                                         _life.Token());
    co_await std::move(show);
    // The profile may have sent a request: the row shows it once the profile closes.
    if (self && player == _player) Redraw();
}

}  // namespace carrom
