#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/render/AlphaGroup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "social/friends/ui/AvatarPicture.h"
#include "social/friends/ui/ButtonListeners.h"

namespace carrom {

class IFriendsService;
class PopupController;
class RemoteGlobalConfig;
class SkinInfo;
class SpriteCash;

// A widget of a row shown only in some of the record's states.
class ButtonStateObject final : public eng::Component {
public:
    void SetStates(std::vector<PlayerState> states) { _buttonStates = std::move(states); }
    void Setup(PlayerState buttonState);

private:
    std::vector<PlayerState> _buttonStates;
};

// The widgets of a player row, as its template makes them.
struct PlayerElementView {
    eng::Ref<eng::SceneObject> ElementContainer;
    eng::Ref<eng::AlphaGroup> CanvasGroup;
    eng::Ref<eng::Text> Name, Level, Money;
    eng::Ref<eng::Image> Avatar, AvatarFrame;
    eng::Ref<eng::Button> AvatarButton, AddFriendButton, ChallengeButton, RemoveButton, AcceptGiftButton,
        AcceptAndReturnGiftButton, SendGiftButton, AcceptFriendButton, RejectFriendButton;
    eng::Ref<eng::SceneObject> SentButton;
    std::vector<eng::Ref<ButtonStateObject>> ButtonStates;
    eng::Ref<eng::SceneObject> OnlineIndicator;
    eng::Ref<eng::Button> OpenGiftButton, ClosedGiftButton;
};

// One player in the friends lists, the inbox and the search results. Lists keep these rows in pools and
// show other players in them, so everything shown is set anew for each player. The row keeps its own
// copy of the record: the service may drop the stored one while a flow waits for an answer.
class PlayerElementController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetView(PlayerElementView view) { _view = std::move(view); }
    const PlayerElementView& View() const { return _view; }

    void InitializeAndShow(const PlayerDto& playerDto, bool isEditMode);
    void Hide() { GetObject().SetActive(false); }
    // Slides the row out to the right while it fades.
    eng::Task<> HideAsync();
    const PlayerDto& CurrentPlayer() const { return _currentPlayer; }
    const std::string& Name() const { return _currentPlayer.UserName; }

    static std::string GetLastSeenStatus(eng::DateTime lastAccessedUtc);

    eng::Event<> AddFriendEvent, ChallengeEvent, RemoveEvent, FinishBalanceChange, StartElementMove, FinishElementMove;
    eng::Event<eng::SceneObject&, int> StartBalanceChange;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetText(const PlayerDto& record);
    void SetOnlineStatus(const PlayerDto& record);
    void SetGift(const PlayerDto& record);
    void SetButtons(PlayerState state);
    void ShowFail();
    bool StillShows(unsigned generation) const { return generation == _generation; }
    int GiftAmount() const;

    eng::Task<> ShowProfileAsync();
    eng::Task<> AddFriendAsync();
    eng::Task<> ChallengeAsync();
    eng::Task<> RemoveAsync();
    eng::Task<> AcceptGiftAsync(bool andReturn);
    eng::Task<> MoveOutAsync(int action);
    eng::Task<> OnOpenGiftButtonAsync();

    PlayerElementView _view;
    PlayerDto _currentPlayer;
    bool _isEditMode = false;
    unsigned _generation = 0;
    AvatarPicture _avatarPicture;
    eng::Tween _hideTween;
    ButtonListeners _listeners;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<IFriendsService> _friendsService;
};

}  // namespace carrom
