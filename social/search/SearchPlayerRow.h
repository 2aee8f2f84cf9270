/*
 * Declares a reusable row: InitializeAndShow gives it a player and makes it visible, Hide stops
 * the avatar load and takes it off the screen. Its parts have to be set before OnCreated, which
 * adds the button listeners.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "menus/skins/SkinInfo.h"
#include "server/http/IHttpService.h"
#include "social/IFriendsService.h"
#include "social/sprites/SpriteCash.h"

namespace carrom {

class PopupController;

// A player found by the search: avatar, name, unique name and level, and a button that asks them to be
// friends. A tap on the avatar opens the profile.
class SearchPlayerRow final : public eng::Component, public eng::IInjectable {
public:
    struct Parts {
        eng::Image* avatar = nullptr;
        eng::Image* frame = nullptr;
        eng::Button* avatarButton = nullptr;
        eng::Text* name = nullptr;
        eng::Text* uniqueName = nullptr;
        eng::Text* level = nullptr;
        eng::Button* addButton = nullptr;
        eng::Text* state = nullptr;
    };
    void Construct(eng::Resolver& resolver) override;
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    // The reference is to the current player object, which the next InitializeAndShow replaces, so
    // it should not be kept.
    const PlayerDto& Player() const { return *_player; }

    // editMode has no effect on this row.
    void InitializeAndShow(const PlayerDto& player, bool editMode);
    void Hide();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Redraw();
    eng::Task<> LoadAvatarAsync(AvatarDto avatar, eng::CancellationToken token);
    eng::Task<> AddFriendAsync();
    eng::Task<> OpenProfileAsync();

    Parts _parts;
    // Starts as a default player, so that Player() has something to return before the first fill.
    std::shared_ptr<PlayerDto> _player = std::make_shared<PlayerDto>();
    // Kept so that the profile can open with the picture the row is showing.
    std::shared_ptr<eng::Sprite> _avatarSprite;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<IHttpService> _httpService;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<SpriteCash> _spriteCash;
    eng::CancellationTokenSource _load, _life;
    eng::ListenerId _add = 0, _avatarClick = 0;
};

}  // namespace carrom
