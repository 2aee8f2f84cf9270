#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "menus/screens/ScreenControllerBase.h"
#include "menus/screens/ScreenView.h"
#include "menus/tabs/TabPage.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace carrom {

class ChallengeTabController;
class ChallengeTabPage;
class GiftsTabController;
class IAuthenticationService;
class IFriendsService;
class InboxTabController;
class InboxTabButton;
class PlayerElementController;
class PopupController;
class RemoteGlobalConfig;

class FriendsView final : public ScreenView {};

// The main menu's Friends tab: the friends list, the gifts and the inbox. While it is shown it pulls the
// friends from the server at the configured interval; hiding it stops the pulls.
class FriendsController final : public ScreenControllerBase, public eng::IInjectable {
public:
    struct Parts {
        FriendsView* view = nullptr;
        ChallengeTabController* challengeTabController = nullptr;
        GiftsTabController* giftsTabController = nullptr;
        InboxTabController* inboxTabController = nullptr;
        ChallengeTabPage* challengeTabPage = nullptr;
        InboxTabButton* inboxTabButton = nullptr;
    };
    // The pull interval when the configuration has none.
    static constexpr int FallbackPullSeconds = 60;

    void Construct(eng::Resolver& resolver) override;
    void SetParts(Parts parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    eng::Task<> DataPullRoutine(eng::CancellationToken ct);

protected:
    void OnDestroyed() override;

private:
    void Refresh(bool opening);

    Parts _parts;
    bool _initialized = false;
    eng::CancellationTokenSource _dataPullRoutine;
    std::shared_ptr<IAuthenticationService> _authenticationService;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

// The main menu's page for the Friends tab: showing the page shows the screen.
class FriendsPage final : public CanvasTabPage {
public:
    void SetController(FriendsController* controller) { _controller = controller; }
    void SetActive(bool value) override;

private:
    eng::Ref<FriendsController> _controller;
};

// The friends screen and its templates, as the scene editor would hold them.
class FriendsScreen {
public:
    // The page object (with its canvas, hidden) and everything on it.
    static eng::SceneObject& BuildPage(eng::Scene& scene);
    // One player row (hidden), hung from the top edge of `parent`; the list that owns it places it.
    static PlayerElementController& BuildPlayerRow(eng::SceneObject& parent, const std::string& name);
    // The friends popups' templates and the popup list entries that name them.
    static void RegisterTemplates();
    static void AddPopups(PopupController& popupController);
};

}  // namespace carrom
