/*
 * Connects the settings view to the settings file, the remote configuration, the desktop's opener
 * and the popups. The first show binds the buttons and switches; a switch then writes and saves
 * its setting at once, while a policy or support button starts OpenOrShowAsync, which tries the
 * desktop and falls back to a TextPage. The settings file, the build info and the view are needed
 * by that first show, since they are bound only then; the configuration, opener and popups are
 * read at each tap.
 */
#include "menus/settings/SettingsViewController.h"

#include "engine/core/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "menus/popups/GamePopups.h"
#include "menus/settings/SupportMail.h"

namespace carrom {

// What a setter has supplied is kept, except the event bus, which is resolved anew.
void SettingsViewController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack<SettingsView>::Construct(resolver);
    // The base keeps its bus private for the screen's own back key messages; this second reference
    // is the one passed to the text pages.
    _eventBus = resolver.TryGet<IEventBus>();
    if (!_settingsSaveFile) _settingsSaveFile = resolver.TryGet<SettingsSaveFile>();
    if (!_remoteGlobalConfig) _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    if (!_buildInfo) _buildInfo = resolver.TryGet<BuildInfo>();
    if (!_urlOpener) _urlOpener = resolver.TryGet<eng::IUrlOpener>();
    if (!_popupController) _popupController = resolver.TryGet<PopupController>().get();
}

// Runs on every show. The base call reaches OnInitialize only the first time, but the caption
// below is set each time, so a sign-in made while the screen was hidden appears when it opens
// again.
void SettingsViewController::Initialize() {
    ScreenViewControllerBack<SettingsView>::Initialize();
    SettingsView* view = View();
    if (view && view->_facebookButtonText)
        view->_facebookButtonText->SetText(_signedIn && _signedIn() ? "Logout" : "Login");
}

// The base marks the screen initialized before calling this, so a missing view is not tried again
// on a later show.
void SettingsViewController::OnInitialize() {
    SettingsView* view = View();
    if (!view) return;
    // Keeps each listener's id beside its button, because OnDestroyed needs both to remove it.
    // Buttons the view lacks are skipped.
    auto bind = [this](eng::Button* button, std::function<void()> action) {
        if (!button) return;
        _buttonListeners.emplace_back(button, button->OnClick().AddListener(std::move(action)));
    };
    bind(view->_facebookButton.Get(), [this] { ShowComingSoon(); });
    bind(view->_languageButton.Get(), [this] { ShowComingSoon(); });
    // The address and the text are read at the tap, so configuration that arrives after the first
    // show still counts. With no configuration the address is empty, and the packed text opens
    // without asking the desktop.
    bind(view->_termsOfUseButton.Get(), [this] {
        const SettingsView* v = View();
        OpenInternalWebView(_remoteGlobalConfig ? _remoteGlobalConfig->Data().TermsAndConditions.TermsOfUseUrl : "",
                            "Terms of use", v ? v->_termsOfUseText : "");
    });
    bind(view->_privacyPolicyButton.Get(), [this] {
        const SettingsView* v = View();
        OpenInternalWebView(_remoteGlobalConfig ? _remoteGlobalConfig->Data().TermsAndConditions.PrivacyPolicyUrl : "",
                            "Privacy policy", v ? v->_privacyPolicyText : "");
    });
    bind(view->_supportButton.Get(), [this] { ContactSupport(); });

    // Without a settings file the switches still stand on the screen, but they neither load nor
    // store anything.
    if (_settingsSaveFile) {
        BindToggle(view->_soundToggle.Get(), &SettingsData::sound);
        BindToggle(view->_musicToggle.Get(), &SettingsData::music);
        BindToggle(view->_chatMessageToggle.Get(), &SettingsData::chatMessage);
        BindToggle(view->_tapToPlaceStrikerToggle.Get(), &SettingsData::tapToPlaceStriker);
        BindToggle(view->_showNotificationsWhilePlayingToggle.Get(), &SettingsData::showNotificationsWhilePlaying);
    }
    if (view->_versionText && _buildInfo) view->_versionText->SetPlainText(_buildInfo->GetFullVersionName());
}

void SettingsViewController::BindToggle(ToggleButton* toggle, eng::ReactiveProperty<bool> SettingsData::*setting) {
    if (!toggle) return;
    // Set before subscribing, so that loading the saved value does not come back through the
    // listener and save the file again.
    toggle->SetValue((_settingsSaveFile->Data().*setting).Value());
    auto file = _settingsSaveFile;
    // The file's data is read at each change, so a reloaded file is still the one written.
    _toggleListeners.push_back(toggle->onValueChanged.Subscribe([file, setting](bool value) {
        (file->Data().*setting).SetValue(value);
        // Saved after the property has its new value, so the file holds the change.
        file->Save();
    }));
}

void SettingsViewController::ShowComingSoon() {
    if (auto* popups = _popupController.Get())
        eng::Forget(popups->ShowPopUpAsync<ComingSoonPopup>(eng::CancellationToken::None()));
}

// The task is not awaited and may outlast this call, so OpenOrShowAsync takes its strings by
// value; references to the caller's temporaries would dangle once it is suspended.
void SettingsViewController::OpenInternalWebView(const std::string& url, const std::string& title,
                                                 const std::string& text) {
    eng::Forget(OpenOrShowAsync(url, title, text));
}

void SettingsViewController::ContactSupport() {
    if (!_remoteGlobalConfig) return;
    const Support& support = _remoteGlobalConfig->Data().Support;
    std::string version = _buildInfo ? _buildInfo->GetFullVersionName() : "";
    // The player is identified by the device, not by an account. A missing build info leaves the
    // version empty, so its placeholder simply vanishes from the mail.
    std::string userId = eng::DeviceInfo::UniqueIdentifier();
    // Without a mail program the player still learns where to write and what to quote.
    eng::Forget(OpenOrShowAsync(SupportMail::Address(support, userId, version), "Support",
                                "Write to " + support.EmailTo +
                                    "\n\nSubject: " + SupportMail::Fill(support.Subject, userId, version) + "\n\n" +
                                    SupportMail::Fill(support.Body, userId, version)));
}

// The desktop may have an opener that finds no browser or mail program: only its verdict tells, a moment
// after the tap, and then the page is shown in the game instead.
eng::Task<> SettingsViewController::OpenOrShowAsync(std::string url, std::string title, std::string text) {
    // The screen may be destroyed while the desktop is being asked; this reference tells
    // afterwards whether the members may still be touched.
    eng::Ref<SettingsViewController> self(this);
    bool opened = false;
    // The local copy keeps the opener alive across the wait, even if the controller's own pointer
    // is replaced or gone.
    if (auto opener = _urlOpener; opener && !url.empty()) {
        auto open = opener->OpenAsync(url);
        opened = co_await std::move(open);
    }
    if (opened || !self) co_return;
    eng::EngineLog::Message("CallOnError[the desktop could not open " + url + "]");
    eng::SceneObject* parent = _pageParent ? _pageParent.Get() : &GetObject();
    _pages.emplace_back(&TextPage::Open(*parent, _eventBus, title, text));
}

// The returned function may outlive the screen: it holds a reference that does not own, and does
// nothing once the controller is gone.
std::function<void()> SettingsViewController::Opener() {
    eng::Ref<SettingsViewController> self(this);
    return [self] {
        if (auto* controller = self.Get()) eng::Forget(controller->ShowAsync());
    };
}

// Closed pages stay in the list as empty references and are left out here, which keeps the order
// of opening.
std::vector<TextPage*> SettingsViewController::OpenPages() const {
    std::vector<TextPage*> pages;
    for (const auto& page : _pages)
        if (page) pages.push_back(page.Get());
    return pages;
}

// The button listeners capture this controller, so they must go before it does. A button may have
// been destroyed first, hence the check on each.
void SettingsViewController::OnDestroyed() {
    ScreenViewControllerBack<SettingsView>::OnDestroyed();
    for (auto& [button, id] : _buttonListeners)
        if (auto* b = button.Get()) b->OnClick().RemoveListener(id);
    for (auto& listener : _toggleListeners) listener.Dispose();
    _buttonListeners.clear();
    _toggleListeners.clear();
}

}  // namespace carrom
