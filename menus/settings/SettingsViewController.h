#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/sdk/desktop/DesktopOpener.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/SettingsSaveFile.h"
#include "framework/ui/BuildInfo.h"
#include "framework/ui/PopupController.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/settings/SettingsView.h"
#include "menus/settings/TextPage.h"

namespace carrom {

// The settings screen: five switches written straight into the settings file, the policy pages and the
// support mail handed to the desktop (or the packed texts shown in the game when it cannot), and the
// build version.
class SettingsViewController final : public ScreenViewControllerBack<SettingsView> {
public:
    void Construct(eng::Resolver& resolver) override;

    void SetSettingsSaveFile(std::shared_ptr<SettingsSaveFile> file) { _settingsSaveFile = std::move(file); }
    void SetRemoteGlobalConfig(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }
    void SetBuildInfo(std::shared_ptr<BuildInfo> info) { _buildInfo = std::move(info); }
    void SetUrlOpener(std::shared_ptr<eng::IUrlOpener> opener) { _urlOpener = std::move(opener); }
    void SetPopupController(PopupController* controller) { _popupController = controller; }
    // Whether the social sign-in reports a signed-in player; none: nobody is signed in.
    void SetSignedIn(std::function<bool()> signedIn) { _signedIn = std::move(signedIn); }
    // Where the in-game pages are placed (the screen's own object by default).
    void SetPageParent(eng::SceneObject* parent) { _pageParent = parent; }

    void OpenInternalWebView(const std::string& url, const std::string& title, const std::string& text);
    void ContactSupport();
    // What the match's options menu calls to show this screen.
    std::function<void()> Opener();

    // The pages opened in the game, oldest first (closed ones drop out).
    std::vector<TextPage*> OpenPages() const;

protected:
    void Initialize() override;
    void OnInitialize() override;
    void OnDestroyed() override;

private:
    void BindToggle(ToggleButton* toggle, eng::ReactiveProperty<bool> SettingsData::*setting);
    void ShowComingSoon();
    eng::Task<> OpenOrShowAsync(std::string url, std::string title, std::string text);

    std::shared_ptr<BuildInfo> _buildInfo;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    eng::Ref<PopupController> _popupController;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<eng::IUrlOpener> _urlOpener;
    std::function<bool()> _signedIn;
    eng::Ref<eng::SceneObject> _pageParent;
    std::vector<eng::Ref<TextPage>> _pages;
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _buttonListeners;
    std::vector<eng::Subscription> _toggleListeners;
};

}  // namespace carrom
