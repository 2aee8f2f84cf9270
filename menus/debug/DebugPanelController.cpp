#include "menus/debug/DebugPanelController.h"

#ifdef CARROM_DEVELOPER_PANEL
#include "engine/core/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/look/MenuLook.h"
#include "menus/navigation/SceneNavigator.h"

namespace carrom {

void DebugPanelController::Construct(eng::Resolver& resolver) {
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_settingsSaveFile) _settingsSaveFile = resolver.TryGet<SettingsSaveFile>();
    if (!_toMainMenu)
        if (auto navigator = resolver.TryGet<SceneNavigator>()) {
            eng::Ref<SceneNavigator> ref(navigator.get());
            _toMainMenu = [ref] {
                if (auto* n = ref.Get()) n->ToMainMenu();
            };
        }
}

std::vector<DebugPanelController::Command> DebugPanelController::Commands() {
    return {
        {"_clearSaveButton", [this] { ClearSave(); }},
        {"_tutorialButton",
         [this] {
             if (_userSaveFile) _userSaveFile->Data().completeTutorial = false;
             if (_toMainMenu) _toMainMenu();
         }},
        {"_plusCoinsButton", [this] { ChangeBalance(CurrencyType::Coins, 500); }},
        {"_minusCoinsButton", [this] { ChangeBalance(CurrencyType::Coins, -500); }},
        {"_plusGemsButton1", [this] { ChangeBalance(CurrencyType::Gems, 100); }},
        {"_plusGemsButton2", [this] { ChangeBalance(CurrencyType::Gems, 1000); }},
        {"_minusGemsButton1", [this] { ChangeBalance(CurrencyType::Gems, -100); }},
        {"_minusGemsButton2", [this] { ChangeBalance(CurrencyType::Gems, -1000); }},
        {"_smartAIButton",
         [this] {
             if (!_userSaveFile) return;
             UserStats& stats = _userSaveFile->Data().Stats;
             stats.successfulShots = 100;
             stats.currentLooseStreak = 0;
             stats.gamePlayed = 5;
             _userSaveFile->Save();
         }},
        {"_premiumOfferFastTimerButton",
         [this] {
             if (!_userSaveFile) return;
             _userSaveFile->Data().LastOfferShow.SetupFromNow(eng::TimeSpan());
             _userSaveFile->Save();
         }},
    };
}

void DebugPanelController::ClearSave() {
    if (_userSaveFile) {
        _userSaveFile->Reset();
        _userSaveFile->Load();
        // The panel is for testing the game, not for walking through the tutorial again.
        _userSaveFile->Data().completeTutorial = true;
        _userSaveFile->Save();
    }
    if (_settingsSaveFile) {
        _settingsSaveFile->Reset();
        _settingsSaveFile->Save();
    }
}

void DebugPanelController::ChangeBalance(CurrencyType type, int amount) {
    if (_userSaveFile) _userSaveFile->ChangeBalance(type, amount, false);
}

void DebugPanelController::OnCreated() {
    auto commands = Commands();
    for (auto& [name, button] : _buttons) {
        auto* b = button.Get();
        if (!b) continue;
        for (auto& command : commands)
            if (command.button == name) _listeners.emplace_back(b, b->OnClick().AddListener(command.action));
    }
}

void DebugPanelController::OnDestroyed() {
    for (auto& [button, id] : _listeners)
        if (auto* b = button.Get()) b->OnClick().RemoveListener(id);
    _listeners.clear();
}

DebugPanelController& DebugPanel::Build(eng::SceneObject& parent) {
    using namespace menu_look;
    auto& root = Element(parent, "DebugPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    root.AddComponent<eng::Canvas>().SetSortingOrder(90);
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    Label(root, "Title", "Developer panel", 64, TextOnDark, {0, 850}, {900, 100});
    root.SetActive(false);
    auto& controller = root.AddComponent<DebugPanelController>();
    static constexpr struct {
        const char* command;
        const char* caption;
    } Buttons[] = {{"_clearSaveButton", "Clear save"},     {"_tutorialButton", "Tutorial"},
                   {"_plusCoinsButton", "+500 coins"},     {"_minusCoinsButton", "-500 coins"},
                   {"_plusGemsButton1", "+100 gems"},      {"_plusGemsButton2", "+1000 gems"},
                   {"_minusGemsButton1", "-100 gems"},     {"_minusGemsButton2", "-1000 gems"},
                   {"_smartAIButton", "Smart AI"},         {"_premiumOfferFastTimerButton", "Offer now"}};
    int index = 0;
    for (const auto& entry : Buttons) {
        const float x = index % 2 == 0 ? -230.0f : 230.0f;
        const float y = 650.0f - float(index / 2) * 160.0f;
        controller.SetButton(entry.command, &TextButton(root, entry.command, entry.caption,
                                                        index < 2 ? ButtonStyle::Danger : ButtonStyle::Secondary,
                                                        {x, y}, {420, 130}));
        ++index;
    }
    auto& close = TextButton(root, "CloseButton", "Close", ButtonStyle::Primary, {0, -800}, {360, 120});
    eng::Ref<eng::SceneObject> self(&root);
    close.OnClick().AddListener([self] {
        if (auto* r = self.Get()) r->SetActive(false);
    });
    return controller;
}

}  // namespace carrom
#endif
