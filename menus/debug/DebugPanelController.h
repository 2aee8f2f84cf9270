/*
 * Declares, for builds without NDEBUG, a panel whose buttons run named commands on the player's
 * saves, the game's engines and the running session. Buttons are registered by command name before
 * the panel is created, and Commands supplies the actions under the same kind of name, so a button
 * and its action meet through equal strings. DebugChoice holds a list of entries and an index into
 * it; three of them supply the type, league and slot for the chest commands. The declarations sit
 * inside the guard, so code that uses them must be compiled under the same condition.
 */
#pragma once
// The developer panel exists only in debug builds: a release build has neither the panel nor anything
// that could open it.
#ifndef NDEBUG
#define CARROM_DEVELOPER_PANEL 1
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "match/opponent/GameMode.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// The panel's members only point to these types, so declaring the names is enough here; a source
// file that calls into one of them has to include its header.
class AuthenticationSaveFile;
class AvatarSaveFile;
class BattlePassEngine;
class BattlePassSaveFile;
class CarromNotificator;
class ChestEngine;
class ChestsSaveFile;
class DailyRewardSaveFile;
class IEventBus;
class IMissionsSaveHandler;
class LeagueConfig;
class LevelController;
class RemoteGlobalConfig;
class SceneNavigator;
class SessionDataController;
class UpgradeEngine;

// A drop-down list of the panel: a button that steps through its entries and shows the chosen one.
class DebugChoice final : public eng::Component {
public:
    // Only stores the parts: the label keeps its old text and no listener is added here.
    void SetParts(eng::Button* button, eng::Text* label, std::string caption) {
        _button = button;
        _label = label;
        _caption = std::move(caption);
    }
    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return _options; }
    // The chosen entry; empty without entries.
    std::string Selected() const { return _options.empty() ? std::string() : _options[_index]; }
    // Is 0 before any entries are set too, so 0 alone does not prove that an entry exists.
    int SelectedIndex() const { return _index; }
    void Select(int index);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Show();

    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Text> _label;
    std::string _caption;
    std::vector<std::string> _options;
    // Selected reads the entry at this index without a bounds check, so with entries present it
    // must stay between 0 and size - 1: with three entries, 3 would read past the end.
    int _index = 0;
    eng::ListenerId _listener = 0;
};

class DebugPanelController final : public eng::Component, public eng::IInjectable {
public:
    // The button is named by text, not by pointer; the text has to equal the name given to
    // SetButton, letter for letter.
    struct Command {
        std::string button;
        std::function<void()> action;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> file) { _userSaveFile = std::move(file); }
    void SetSettingsSaveFile(std::shared_ptr<SettingsSaveFile> file) { _settingsSaveFile = std::move(file); }
    // Until this is called the function is empty, and calling an empty std::function throws
    // std::bad_function_call.
    void SetToMainMenu(std::function<void()> toMainMenu) { _toMainMenu = std::move(toMainMenu); }
    // The panel's buttons by their command names, set before the panel is created.
    void SetButton(const std::string& command, eng::Button* button) { _buttons.push_back({command, button}); }
    void SetChestChoices(DebugChoice* type, DebugChoice* league, DebugChoice* slot) {
        _chestType = type;
        _chestLeague = league;
        _chestSlot = slot;
    }

    // The commands this panel has, by button name.
    std::vector<Command> Commands();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ClearSave();
    void ChangeBalance(CurrencyType type, int amount);
    void ToWin(PlayerType winner);
    void QuickGame(GameMode mode);
    void AddXpToLevelEnd(int below);
    void ReplayDailyRewards(int days);
    void SetChestDeadline(eng::TimeSpan fromNow);
    void SetSeasonEnd(eng::TimeSpan fromNow);
    void FillChoices();

    // Shared pointers make the panel a co-owner, so these objects live at least as long as the
    // panel holds them.
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    std::shared_ptr<DailyRewardSaveFile> _dailyRewardSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<AuthenticationSaveFile> _authenticationSaveFile;
    std::shared_ptr<AvatarSaveFile> _avatarSaveFile;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<ChestsSaveFile> _chestsSaveFile;
    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<LevelController> _levelController;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<CarromNotificator> _notificator;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<LeagueConfig> _leagues;
    // Held as Refs, which turn empty when their target is destroyed, so test them before each use.
    eng::Ref<SessionDataController> _sessions;
    eng::Ref<SceneNavigator> _navigator;
    std::function<void()> _toMainMenu;
    eng::Ref<DebugChoice> _chestType, _chestLeague, _chestSlot;
    // A list, not a map: registering one name twice keeps both entries, in the order they were
    // added.
    std::vector<std::pair<std::string, eng::Ref<eng::Button>>> _buttons;
    // A listener is removed through the event of the button it was added to, so its id is kept
    // together with that button.
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _listeners;
};

// Builds the panel (a grid of buttons over the screen) under `parent`.
class DebugPanel {
public:
    static DebugPanelController& Build(eng::SceneObject& parent);
};

}  // namespace carrom
#endif
