/*
 * Splits a board row into a view, which writes values into the widgets and loads the avatar, and a
 * controller, which remembers whose row it is. Parts, services and the view are set first; after
 * that the row can be filled again and again, as the scrolling list does when it recycles its
 * rows. Values go down from controller to view, and the avatar tap comes back up as an event.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/skins/SkinInfo.h"
#include "server/http/IHttpService.h"

namespace carrom {

// A forward declaration is enough, since this header only holds a shared pointer to it.
class PopupController;

// One row of a board: medal, place, avatar, name, rank, level, flag and the week's coins, on the
// ordinary background or on the player's own.
class LeaderboardsElementView final : public eng::Component, public eng::IInjectable {
public:
    // Plain pointers that the row does not own. Any of them may be null; the view skips a missing
    // part and fills the others.
    struct Parts {
        eng::SceneObject* goldMedal = nullptr;
        eng::SceneObject* silverMedal = nullptr;
        eng::SceneObject* bronzeMedal = nullptr;
        eng::Text* place = nullptr;
        eng::Text* name = nullptr;
        eng::Text* money = nullptr;
        eng::Text* level = nullptr;
        eng::Text* rank = nullptr;
        eng::Image* flag = nullptr;
        eng::Image* avatar = nullptr;
        eng::Image* avatarFrame = nullptr;
        eng::Button* avatarButton = nullptr;
        eng::SceneObject* defaultContainer = nullptr;
        eng::SceneObject* playerContainer = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    void SetServices(std::shared_ptr<SkinInfo> skinInfo, std::shared_ptr<RemoteGlobalConfig> config,
                     std::shared_ptr<IHttpService> httpService);

    // Null until a first load succeeds; after that it holds the last picture shown.
    const std::shared_ptr<eng::Sprite>& AvatarSprite() const { return _avatarSprite; }
    eng::Text* PlaceText() const { return _parts.place; }
    eng::Text* NameText() const { return _parts.name; }

    void SetElement(const PlayerDto& player, bool isPlayer);
    // Takes the player by value because the coroutine still reads it after its first wait, when a
    // caller's object could be gone.
    eng::Task<> SetElementAsync(PlayerDto player, bool isPlayer, eng::CancellationToken token);
    void SetBox(bool isPlayer);
    void SetMedal(int place);
    void SetAvatar(const AvatarDto& avatar);
    // Does not stop an earlier load by itself. SetAvatar and SetElementAsync do that first, so a
    // refill should go through them.
    eng::Task<> SetAvatarAsync(AvatarDto avatar, eng::CancellationToken token);
    void Show();
    void Hide();
    void ResetElement();

    eng::Event<> OnAvatarButtonClicked;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetTexts(const PlayerDto& player);
    void ShowAvatar(std::shared_ptr<eng::Sprite> sprite);

    Parts _parts;
    std::shared_ptr<eng::Sprite> _avatarSprite;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IHttpService> _httpService;
    // Belongs to the row's latest picture load and is replaced for each new one.
    eng::CancellationTokenSource _avatarSource;
    eng::ListenerId _avatarClick = 0;
};

// A row's player; a tap on the avatar opens that player's profile.
class LeaderboardsElementController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    // Call before creation, since the tap is subscribed there.
    void SetView(LeaderboardsElementView* view) { _view = view; }
    LeaderboardsElementView* View() const { return _view.Get(); }
    void SetPopupController(std::shared_ptr<PopupController> popups) { _popupController = std::move(popups); }

    // 0 until the first fill. The scrolling list works out its neighbours' indexes from this
    // number, so it must match the player the row shows.
    int Place() const { return _place; }
    // The next fill replaces the object behind this reference, so don't keep it across a refill.
    const PlayerDto& CurrentPlayer() const { return *_currentPlayer; }
    bool IsShown() const { return GetObject().ActiveSelf(); }

    void SetElement(const PlayerDto& player, bool isPlayer);
    eng::Task<> SetElementAsync(PlayerDto player, bool isPlayer, eng::CancellationToken token);
    void Show();
    void Hide();
    void ResetElement();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OpenProfile();

    eng::Ref<LeaderboardsElementView> _view;
    std::shared_ptr<PopupController> _popupController;
    // Shared with a profile opened from this row, which may mark a friend request on it.
    std::shared_ptr<PlayerDto> _currentPlayer = std::make_shared<PlayerDto>();
    // Copied from the player at each fill.
    int _place = 0;
    eng::Subscription _avatarClicked;
};

}  // namespace carrom
