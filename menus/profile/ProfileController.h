#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"
#include "menus/items/SkinSelectors.h"
#include "menus/screens/ScreenView.h"
#include "menus/screens/ScreenViewController.h"

namespace carrom {

class ProfileView final : public ScreenView {
public:
    struct Texts {
        eng::Text* uniqueName = nullptr;
        eng::Text* rank = nullptr;
        eng::Text* totalWinnings = nullptr;
        eng::Text* winRate = nullptr;
        eng::Text* gameWon = nullptr;
        eng::Text* currentWinStreak = nullptr;
        eng::Text* bestWinStreak = nullptr;
    };
    struct Buttons {
        eng::Button* back = nullptr;
        eng::Button* editName = nullptr;
        eng::Button* striker = nullptr;
        eng::Button* pucks = nullptr;
    };
    void Set(const Texts& texts, const Buttons& buttons) {
        _texts = texts;
        _buttons = buttons;
    }
    const Texts& GetTexts() const { return _texts; }
    const Buttons& GetButtons() const { return _buttons; }

private:
    Texts _texts;
    Buttons _buttons;
};

// The rank of a level: the last entry of the table at or below it; empty below every entry.
std::string RankOf(const std::vector<LevelToRank>& table, int level);
// Games won over games played as a percentage with two decimals; empty before the first game.
std::string WinRateText(int gameWon, int gamePlayed);

// The profile screen: statistics and rank, the avatar and frame choice, and the display name.
class ProfileController final : public ScreenViewControllerBack<ProfileView> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetSelectors(AvatarSelectorController* avatars, FrameSelectorController* frames) {
        _avatarSelectorController = eng::Ref<AvatarSelectorController>(avatars);
        _frameSelectorController = eng::Ref<FrameSelectorController>(frames);
    }
    // The main menu's way to its inventory tabs.
    void SetToInventory(std::function<void(bool pucks)> toInventory) { _toInventory = std::move(toInventory); }

    eng::Task<> HideAsync() override;
    eng::Task<> EditName();

protected:
    void Initialize() override;
    void OnInitialize() override;
    void OnDestroyed() override;

private:
    // The player's server name comes with the first upload's answer, maybe while the screen shows.
    eng::Subscription _uniqueName;
    eng::Ref<AvatarSelectorController> _avatarSelectorController;
    eng::Ref<FrameSelectorController> _frameSelectorController;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<PopupController> _popupController;
    std::function<void(bool)> _toInventory;
};

}  // namespace carrom
