#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chests/widgets/CardPrize.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "framework/core/IEventBus.h"
#include "menus/tabs/TabButton.h"
#include "menus/tabs/TabPage.h"
#include "social/friends/ui/ButtonListeners.h"
#include "social/friends/ui/PlayerElementController.h"
#include "social/search/CloseSearchMessage.h"
#include "social/search/SearchPanel.h"

namespace carrom {

class IFriendsService;
class PopupController;
class RemoteGlobalConfig;
class UserSaveFile;

// A list of players drawn by a fixed pool of rows at a fixed pitch: while the player scrolls, a row that
// has left one end is moved to the other and shows the next record there.
class RecycledPlayerScroll : public eng::Component {
public:
    struct Parts {
        eng::RectTransform* topElement = nullptr;     // the top edge of the visible area
        eng::RectTransform* bottomElement = nullptr;  // its bottom edge
        std::vector<PlayerElementController*> playerElements;
        eng::ScrollView* scrollRect = nullptr;
        eng::RectTransform* content = nullptr;
    };
    void SetParts(Parts parts);
    const std::vector<eng::Ref<PlayerElementController>>& PlayerElements() const { return _playerElements; }
    const std::vector<eng::Ref<PlayerElementController>>& DynamicList() const { return _dynamicList; }
    void ResetValues();

    int _scrollElementOffset = 188;
    int _elementsCount = 14;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Fill(std::vector<PlayerDto> elements);
    // Edit mode of the row that shows record `index`.
    virtual bool EditModeAt(size_t) const { return false; }
    virtual void AfterScroll() {}
    virtual void Shown(size_t, PlayerElementController&) {}
    void AdjustDynamicScroll();
    size_t IndexOf(const PlayerElementController& row) const;

    std::vector<PlayerDto> _elements;
    std::vector<size_t> _shownIndex;  // per row of _dynamicList, the index of its record
    std::vector<eng::Ref<PlayerElementController>> _dynamicList;
    std::vector<eng::Ref<PlayerElementController>> _playerElements;
    eng::Ref<eng::RectTransform> _topElement, _bottomElement, _content;
    eng::Ref<eng::ScrollView> _scrollRect;

private:
    eng::ListenerId _scrollListener = 0;
};

class InboxScroll final : public RecycledPlayerScroll {
public:
    void SetScrollViewValues(std::vector<PlayerDto> elements) { Fill(std::move(elements)); }
};

// Friends, then the separator and the suggestions; edit mode reaches only the rows above the separator.
class ChallengeScroll final : public RecycledPlayerScroll {
public:
    void SetDelimiter(eng::SceneObject* delimiter) { _delimiter = delimiter; }
    void SetScrollViewValues(std::vector<PlayerDto> elements, bool isEditMode);
    eng::SceneObject* DelimiterTarget() const;

protected:
    bool EditModeAt(size_t index) const override {
        return _isEditMode && (_delimiterIndex < 0 || int(index) < _delimiterIndex);
    }
    void AfterScroll() override;

private:
    void SetDelimiterState();

    eng::Ref<eng::SceneObject> _delimiter;
    int _delimiterIndex = -1;
    bool _isEditMode = false;
};

// --- inbox

struct InboxTabView {
    eng::Ref<eng::SceneObject> CollectContainer, InfoContainer, EmptyInboxContainer, RequestContainer;
    eng::Ref<eng::Button> RequestButton;
    eng::Ref<carrom::InboxScroll> InboxScroll;
    eng::Ref<eng::Button> AcceptAllButton;
    eng::Ref<eng::SceneObject> GiftContainer;
    eng::Ref<eng::Text> GiftsText;
    eng::Ref<eng::SceneObject> FriendsContainer;
    eng::Ref<eng::Text> FriendsText;
    eng::Ref<eng::SceneObject> Blocker;
};

// What other players sent: requests, gifts, gift requests. Gift coins are booked into the balance and
// saved by the friends service as soon as the server has confirmed the acceptance, whatever becomes of
// the tab; the tab only shows them coming: coins fly from where the gift was taken to the balance, which
// counts up as they land.
class InboxTabController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetView(InboxTabView view) { _view = std::move(view); }
    const InboxTabView& View() const { return _view; }
    // The coins that fly, and the balance they fly to. Borrowed: parts of the page.
    void SetPrize(CardPrize* cardPrize, eng::SceneObject* prizeTarget) {
        _cardPrize = cardPrize;
        _prizeTarget = prizeTarget;
    }
    void Initialize();
    void Clear();
    // Takes `amount` booked coins to show: the service held them back from the shown balance.
    void CountUpGifts(int amount);
    // Coins fly from `start` to the balance, which counts up by what is still to show of `amount`.
    void CollectGift(eng::SceneObject& start, int amount);
    eng::Task<> OnAcceptButtonAsync();
    // While rows slide out or accept all runs, the tab is not redrawn from outside.
    bool IsBusy() const { return _accepting || (_view.Blocker && _view.Blocker->ActiveSelf()); }

    float _collectionDelay = 0.8f;
    float _collectionDuration = 0.3f;
    // How long booked coins wait for the row that took them before they count up without a flight (the
    // row went, or its action ended without telling).
    float _flightWait = 0.8f;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The balance counts up by what is still to show, at most `amount`; coins fly from `start` if given.
    void Collect(eng::SceneObject* start, int amount);
    eng::Task<> CountUpUnflownAsync();
    eng::Task<> HideAllAsync();
    eng::Task<> OnRequestButtonAsync();
    void SetBlocker(bool shown);

    InboxTabView _view;
    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::vector<eng::Subscription> _rowSubscriptions;
    eng::Subscription _credited;
    ButtonListeners _listeners;
    eng::Tween _collection;
    eng::Ref<CardPrize> _cardPrize;
    eng::Ref<eng::SceneObject> _prizeTarget;
    int _unshown = 0;  // booked coins not yet counted up
    bool _accepting = false;
};

class InboxTabPage final : public TabPage {
public:
    void SetController(InboxTabController* controller) { _controller = controller; }
    void SetActive(bool value) override;

private:
    eng::Ref<InboxTabController> _controller;
};

// The inbox tab's button lights up while something waits there and the tab is not open.
class InboxTabButton final : public TabButton, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetGreenIndicator(eng::SceneObject* indicator) { _greenIndicator = indicator; }
    void Refresh();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::SceneObject> _greenIndicator;
    std::shared_ptr<IFriendsService> _friendsService;
    eng::Subscription _selected;
};

// --- gifts

class GiftsTabController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetView(eng::Button* sendButton, eng::Button* requestButton, eng::Text* infoText);
    void Initialize() {
        SetInfoText();
        SetButtons();
    }
    void SetInfoText();
    void SetButtons();

    std::string _noFriendsText = "You don't have friends playing this game. Please consider inviting them.";
    std::string _sendLimitText = "You have reached daily limit for sending gifts. Please come back later.";
    std::string _requestLimitText = "You have reached daily limit for requesting gifts. Please come back later.";
    std::string _sendAndRequestLimitText =
        "You have reached daily limit for sending and requesting gifts. Please come back later.";
    std::string _youCanSendText = "You can send a Free Gift to each of your friends once per day.";

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Task<> OpenAsync(bool send);

    eng::Ref<eng::Button> _sendButton, _requestButton;
    eng::Ref<eng::Text> _infoText;
    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<IFriendsService> _friendsService;
    ButtonListeners _listeners;
};

class GiftsTabPage final : public TabPage {
public:
    void SetController(GiftsTabController* controller) { _controller = controller; }
    void SetActive(bool value) override;

private:
    eng::Ref<GiftsTabController> _controller;
};

// --- challenge

struct ChallengeTabView {
    eng::Ref<carrom::SearchPanel> SearchPanel;
    eng::Ref<eng::Button> EditButton, AddFriendButton;
    eng::Ref<carrom::ChallengeScroll> ChallengeScroll;
    eng::Ref<eng::SceneObject> ChallengeContainer, ConnectionMessage, NoFriendsMessage, NoFriendsFoundMessage;
};

// The friends with their search and edit mode, then the suggested players.
class ChallengeTabController final : public eng::Component, public eng::IInjectable {
public:
    static constexpr const char* SearchScreenName = "FriendsSearch";

    void Construct(eng::Resolver& resolver) override;
    void SetView(ChallengeTabView view) { _view = std::move(view); }
    const ChallengeTabView& View() const { return _view; }
    void Initialize();
    void Clear();
    void RefreshScrollView();
    void SearchFriendsList(const std::string& text);
    bool IsEditMode() const { return _isEditMode; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    ChallengeTabView _view;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<IEventBus> _eventBus;
    bool _isEditMode = false;
    std::optional<std::string> _searchInput;
    std::vector<eng::Subscription> _rowSubscriptions;
    ButtonListeners _listeners;
    eng::Subscription _valueChanged, _endEdit;
    SubscriptionToken _closeSearch{};
    bool _subscribed = false;
};

class ChallengeTabPage final : public TabPage {
public:
    void SetController(ChallengeTabController* controller) { _controller = controller; }
    void SetActive(bool value) override;
    void SetReady() { _isReady = true; }

private:
    bool _isReady = false;
    eng::Ref<ChallengeTabController> _controller;
};

}  // namespace carrom
