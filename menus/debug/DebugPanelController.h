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
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

class DebugPanelController final : public eng::Component, public eng::IInjectable {
public:
    struct Command {
        std::string button;
        std::function<void()> action;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> file) { _userSaveFile = std::move(file); }
    void SetSettingsSaveFile(std::shared_ptr<SettingsSaveFile> file) { _settingsSaveFile = std::move(file); }
    void SetToMainMenu(std::function<void()> toMainMenu) { _toMainMenu = std::move(toMainMenu); }
    // The panel's buttons by their command names, set before the panel is created.
    void SetButton(const std::string& command, eng::Button* button) { _buttons.push_back({command, button}); }

    // The commands this panel has, by button name.
    std::vector<Command> Commands();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ClearSave();
    void ChangeBalance(CurrencyType type, int amount);

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<SettingsSaveFile> _settingsSaveFile;
    std::function<void()> _toMainMenu;
    std::vector<std::pair<std::string, eng::Ref<eng::Button>>> _buttons;
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _listeners;
};

// Builds the panel (a grid of buttons over the screen) under `parent`.
class DebugPanel {
public:
    static DebugPanelController& Build(eng::SceneObject& parent);
};

}  // namespace carrom
#endif
