/*
 * Splits the search screen into a view that hands out scene parts, a controller that reacts to
 * them and fills them, and a feature that opens the controller. Calls go down from feature to
 * controller to view, and clicks come back through listeners that the controller adds when it is
 * created and removes when it is destroyed. The view's parts have to be set before the
 * controller's OnCreated, because only buttons present at that moment get a listener.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "menus/heavy/HeavyFeatureBase.h"
#include "menus/screens/ScreenView.h"
#include "menus/screens/ScreenViewController.h"
#include "social/IFriendsService.h"
#include "social/friends/ui/PlayerElementController.h"
#include "social/search/CloseSearchMessage.h"
#include "social/search/SearchPanel.h"
#include "social/share/ShareService.h"

namespace carrom {

// Holds pointers and no behaviour; what is visible and when is decided in the controller.
class FriendsSearchView final : public ScreenView {
public:
    // Any of these may stay null, so the controller tests a part before using it. The view does
    // not delete them.
    struct Parts {
        SearchPanel* searchPanel = nullptr;
        eng::Button* searchButton = nullptr;
        eng::Button* inviteFriendsButton = nullptr;
        eng::SceneObject* tooltip = nullptr;
        eng::ScrollView* scrollRect = nullptr;
        eng::Text* yourUserId = nullptr;
        eng::SceneObject* noUsers = nullptr;
        eng::SceneObject* info = nullptr;
        // The rows in the order in which results fill them. Their number is the most players one
        // search can show, and null entries are skipped.
        std::vector<PlayerElementController*> players;
        // Over the list: what could not be done (a search the server did not answer, an invitation
        // nothing could send), until its button or the next search closes it.
        eng::SceneObject* notice = nullptr;
        eng::Text* noticeText = nullptr;
        eng::Button* noticeButton = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    SearchPanel* GetSearchPanel() const { return _parts.searchPanel; }
    eng::Button* SearchButton() const { return _parts.searchButton; }
    eng::Button* InviteFriendsButton() const { return _parts.inviteFriendsButton; }
    eng::SceneObject* Tooltip() const { return _parts.tooltip; }
    eng::ScrollView* ScrollRect() const { return _parts.scrollRect; }
    eng::Text* YourUserId() const { return _parts.yourUserId; }
    eng::SceneObject* NoUsers() const { return _parts.noUsers; }
    eng::SceneObject* Info() const { return _parts.info; }
    const std::vector<PlayerElementController*>& Players() const { return _parts.players; }
    eng::SceneObject* Notice() const { return _parts.notice; }
    eng::Text* NoticeText() const { return _parts.noticeText; }
    eng::Button* NoticeButton() const { return _parts.noticeButton; }

private:
    Parts _parts;
};

// Finds players on the game server by name and lists them as rows from which requests can be sent;
// offers an invitation through the share sheet.
class FriendsSearchController final : public ScreenViewControllerBack<FriendsSearchView> {
public:
    static constexpr const char* SearchFailedText =
        "The game server did not answer. Check your connection and try again.";
    // Ends in a space because InviteFriends appends the invitation and the store address directly.
    static constexpr const char* NotSharedText =
        "There is no mail program here to send the invitation. Tell your friends: ";

    void Construct(eng::Resolver& resolver) override;

    void Initialize() override;
    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    void InviteFriends();
    void OnSearchButtonListener();
    // Starts a search for the given text, replacing the one under way; the overload without
    // arguments reads the text from the panel.
    void OnSearchButtonListener(const std::string& searchInput);
    eng::Task<> SearchAsync(std::string searchInput, eng::CancellationToken token);
    void ShowTooltip();
    void HideTooltip();
    void OnClearSearch();
    // Hides the rows only; the callers set the info and "no users" objects themselves.
    void HideElements();
    // Does nothing when the view has no notice object; a missing label alone does not keep the
    // notice from opening.
    void ShowNotice(const std::string& text);
    void HideNotice();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CancelSearch();

    // Empty before the first search and after a cancel. A search that ran to its end leaves its
    // source here until the next CancelSearch.
    std::optional<eng::CancellationTokenSource> _cts;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<IEventBus> _eventBus;
    // A Ref, not a shared pointer like its neighbours, so it is read through Get() and tested
    // before use.
    eng::Ref<ShareService> _shareService;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    eng::ListenerId _search = 0, _invite = 0, _notice = 0;
    // Disposed in OnDestroyed, since their handlers hold a bare `this`.
    eng::Subscription _clear, _select;
};

// The search screen, made on its first open and prepared afresh on each.
class FriendsSearch final : public HeavyFeatureBase {
public:
    static constexpr const char* TypeName = "FriendsSearch";
    // Has to be set before the screen is opened; without a controller, opening only hides the
    // loading screen.
    void SetController(FriendsSearchController* controller) { _controller = controller; }
    FriendsSearchController* Controller() const { return _controller.Get(); }

    eng::Task<> InitiateContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override;
    eng::Task<> RefreshContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override;

private:
    // Empty until InitiateContext stores it.
    eng::Ref<LoadingScreenController> _loadingScreenController;
    eng::Ref<FriendsSearchController> _controller;
};

}  // namespace carrom
