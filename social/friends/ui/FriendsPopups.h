#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupView.h"
#include "match/opponent/GameMode.h"
#include "menus/tabs/TabButton.h"
#include "menus/tabs/TabPanel.h"
#include "social/friends/ui/AvatarPicture.h"
#include "social/friends/ui/ButtonListeners.h"

namespace carrom {

class IFriendsService;
class InGamePurchaseController;
class LeagueButton;
class LeagueInfo;
class PopupController;
class SkinInfo;
class UserSaveFile;

namespace friends {

// One player's avatar, frame and, where the widget has them, name and level: another player from a
// record, or the local player from the save's profile.
class AvatarView final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetParts(eng::Image* avatar, eng::Image* avatarFrame, eng::Text* name, eng::Text* level);
    void SetAvatar(const PlayerDto& playerDto);
    void SetAvatar();
    const std::shared_ptr<eng::Sprite>& AvatarSprite() const { return _picture.Sprite(); }

private:
    eng::Ref<eng::Image> _avatar, _avatarFrame;
    eng::Ref<eng::Text> _name, _level;
    AvatarPicture _picture;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<UserSaveFile> _userSaveFile;
};

}  // namespace friends

// A friend in the gifts popup: ticked or not.
class GiftElementController final : public eng::Component, public eng::IInjectable {
public:
    struct View {
        eng::Ref<eng::Text> Name;
        eng::Ref<eng::Image> Avatar, AvatarFrame;
        eng::Ref<eng::Button> AvatarButton, CheckButton, UncheckButton;
    };
    void Construct(eng::Resolver& resolver) override;
    void SetView(View view) { _view = std::move(view); }
    // The same player again keeps the tick; another one starts unticked.
    void InitializeAndShow(const PlayerDto& playerDto);
    void SetButtons(bool isSelected);
    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
    const PlayerDto& CurrentPlayer() const { return _currentPlayer; }
    // The avatar's tap: the friend's profile over the popup, not waited for.
    void ShowProfile();
    bool IsSelected = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    View _view;
    PlayerDto _currentPlayer;
    bool _hasPlayer = false;
    AvatarPicture _picture;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<PopupController> _popupController;
    ButtonListeners _listeners;
};

enum class GiftPopupType { Send = 0, Request = 1 };

struct GiftsPopupData {
    explicit GiftsPopupData(GiftPopupType type) : Type(type) {}
    GiftPopupType Type;
};

// The friends a gift can go to (or be asked from) now, to tick and send together.
class GiftsPopup final : public PopupView<GiftsPopupData> {
public:
    static constexpr const char* GiftElementKey = "friends/GiftElement";
    struct Parts {
        eng::Text* header = nullptr;
        eng::Button* checkButton = nullptr;
        eng::Button* uncheckButton = nullptr;
        eng::Button* sendButton = nullptr;
        eng::SceneObject* content = nullptr;
    };
    void Construct(eng::Resolver& resolver) override;
    void SetParts(Parts parts);
    void Initialize(const GiftsPopupData& data) override;
    eng::Task<> CloseAsync() override;
    const std::vector<eng::Ref<GiftElementController>>& Gifts() const { return _gifts; }

    std::string _sendText = "Send gifts";
    std::string _requestText = "Request gifts";

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void MakeRows();
    void SetAll(bool ticked);
    eng::Task<> SendAsync();

    Parts _parts;
    eng::Ref<eng::Text> _header;
    eng::Ref<eng::Button> _checkButton, _uncheckButton, _sendButton;
    eng::Ref<eng::SceneObject> _content;
    std::vector<eng::Ref<GiftElementController>> _gifts;
    GiftPopupType _popupType = GiftPopupType::Send;
    std::shared_ptr<IFriendsService> _friendsService;
    eng::Container* _diContainer = nullptr;
    ButtonListeners _listeners;
};

struct RemovePlayerPopupData {
    explicit RemovePlayerPopupData(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// Asks before a friend is removed.
class RemovePlayerPopup final : public PopupView<RemovePlayerPopupData> {
public:
    void SetMessage(eng::Text* text) { _message = text; }
    void Initialize(const RemovePlayerPopupData& data) override;
    std::string _messageText = "Do you really want to remove user {0} from your friend list?";

private:
    eng::Ref<eng::Text> _message;
};

// A mode tab of the challenge popup.
class GameModeButton final : public TabButton {
public:
    void SetGameMode(GameMode mode) { _gameMode = mode; }
    GameMode Mode() const { return _gameMode; }
    void Select() override {
        OnButtonSelected.Raise(_gameMode);
        TabButton::Select();
    }
    eng::Event<GameMode> OnButtonSelected;

private:
    GameMode _gameMode = GameMode::Classic;
};

class GameModeTabPanel final : public TabPanel {
public:
    void AddModeButton(GameModeButton& button) {
        _modeButtons.emplace_back(&button);
        AddButton(button);
    }
    eng::Event<GameMode> OnGameModeChanged;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<eng::Ref<GameModeButton>> _modeButtons;
    std::vector<eng::Subscription> _modeSubscriptions;
};

using FriendRecord = PlayerDto;

struct ChallengePopupData {
    explicit ChallengePopupData(FriendRecord friendRecord) : PlayerDto(std::move(friendRecord)) {}
    FriendRecord PlayerDto;
};

// The friend and the player side by side, the mode and the league cards. Picking a league checks the
// level and the fee (offering the gems-to-coins conversion when coins fall short) and records the
// challenge; no coins are taken and no match starts.
class ChallengePopup final : public PopupView<ChallengePopupData> {
public:
    struct Parts {
        GameModeTabPanel* gameModePanel = nullptr;
        std::vector<LeagueButton*> leagueButtons;
        // The cards' pages, snapping to one card at a time, with the arrows as its own buttons.
        eng::ScrollSnap* pagedScroll = nullptr;
        eng::ScrollView* scrollRect = nullptr;
        eng::Button* prevButton = nullptr;
        eng::Button* nextButton = nullptr;
        eng::Button* backButton = nullptr;
        friends::AvatarView* playerAvatarView = nullptr;
        friends::AvatarView* opponentAvatarView = nullptr;
    };
    void Construct(eng::Resolver& resolver) override;
    void SetParts(Parts parts) { _parts = std::move(parts); }
    // Played as another card is selected.
    void SetSwitchSound(std::shared_ptr<const AudioModel> sound) { _switchSound = std::move(sound); }
    void Initialize(const ChallengePopupData& data) override;
    void ChangeGameMode(GameMode gameMode) { _gameMode = gameMode; }
    void SendChallenge(std::shared_ptr<const LeagueInfo> leagueInfo);
    GameMode CurrentGameMode() const { return _gameMode; }
    // Folds the rules of the centred card.
    void HideRules();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Task<> SendChallengeAsync(std::shared_ptr<const LeagueInfo> leagueInfo);
    void UpdateArrows();

    Parts _parts;
    GameMode _gameMode = GameMode::Classic;
    PlayerDto _currentPlayer;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<InGamePurchaseController> _inGamePurchaseController;
    std::shared_ptr<IFriendsService> _friendsService;
    std::vector<eng::Subscription> _subscriptions;
    ButtonListeners _listeners;
    eng::ListenerId _scrollListener = 0, _dragListener = 0, _centredListener = 0, _selectedListener = 0;
    std::shared_ptr<const AudioModel> _switchSound;
};

}  // namespace carrom
