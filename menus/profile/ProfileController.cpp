/*
 * Fills the profile screen from the player's save file and answers its buttons. Construct fetches
 * the services; the config and the popups are optional, and without them the rank stays unwritten
 * and renaming does nothing. OnInitialize writes the statistics once, while the unique name is
 * subscribed and follows later changes until OnDestroyed. EditName is a coroutine that a click
 * starts: it waits for the popup's answer, puts it into the profile and saves.
 */
#include "menus/profile/ProfileController.h"

#include <cstdio>

#include "foundation/game/UserDataKeys.h"
#include "menus/profile/EditNamePopup.h"

namespace carrom {

std::string RankOf(const std::vector<LevelToRank>& table, int level) {
    std::string rank;
    // The last match wins, so the table has to be sorted by rising MinLevel. With entries at 1, 5
    // and 10, level 7 takes the first, overwrites it with the second and fails the third.
    for (const auto& entry : table)
        if (entry.MinLevel <= level) rank = entry.Rank;
    return rank;
}

std::string WinRateText(int gameWon, int gamePlayed) {
    // Keeps the division below away from zero.
    if (gamePlayed <= 0) return {};
    char text[32];
    // The 100.0 makes the whole expression floating point: 1 win in 3 games gives "33.33%".
    std::snprintf(text, sizeof text, "%.2f%%", 100.0 * gameWon / gamePlayed);
    return text;
}

void ProfileController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack<ProfileView>::Construct(resolver);
    _userSaveFile = resolver.Get<UserSaveFile>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _popupController = resolver.TryGet<PopupController>();
}

void ProfileController::Initialize() {
    if (auto* avatars = _avatarSelectorController.Get()) avatars->Initialize();
    ScreenViewControllerBack<ProfileView>::Initialize();
}

void ProfileController::OnInitialize() {
    if (auto* frames = _frameSelectorController.Get()) frames->Initialize();
    auto* view = View();
    if (!view) return;
    const UserData& data = _userSaveFile->Data();
    const ProfileView::Texts& texts = view->GetTexts();
    auto write = [](eng::Text* text, const std::string& value) {
        if (text) text->SetPlainText(value);
    };
    if (_remoteGlobalConfig)
        write(texts.rank, RankOf(_remoteGlobalConfig->Data().Levels.LevelToRank, _userSaveFile->Level()));
    // A profile the server has not named yet keeps the placeholder "user", which is nobody's name.
    eng::Ref<eng::Text> uniqueNameText(texts.uniqueName);
    // The callback outlives this method, so it holds a Ref to the label and checks it at each
    // call.
    _uniqueName = _userSaveFile->Profile().uniqueName.Subscribe([uniqueNameText](const std::string& name) {
        if (auto* text = uniqueNameText.Get())
            text->SetPlainText(name == UserDataKeys::DefaultUniqueName ? std::string() : name);
    });
    // The coin after the amount is the font's inline sprite; the number itself is plain.
    if (texts.totalWinnings)
        texts.totalWinnings->SetText(std::to_string(data.Stats.totalWinningsInCoins) + "<sprite=1>");
    write(texts.gameWon, std::to_string(data.Stats.gameWon));
    write(texts.winRate, WinRateText(data.Stats.gameWon, data.Stats.gamePlayed));
    write(texts.bestWinStreak, std::to_string(data.Stats.bestWinStreak));
    write(texts.currentWinStreak, std::to_string(data.Stats.currentWinStreak));
    const ProfileView::Buttons& buttons = view->GetButtons();
    // A click handler cannot await, so the task is started and let go.
    if (buttons.editName) buttons.editName->OnClick().AddListener([this] { eng::Forget(EditName()); });
    if (buttons.striker)
        buttons.striker->OnClick().AddListener([this] {
            if (_toInventory) _toInventory(false);
        });
    if (buttons.pucks)
        buttons.pucks->OnClick().AddListener([this] {
            if (_toInventory) _toInventory(true);
        });
}

void ProfileController::OnDestroyed() {
    _uniqueName.Dispose();
    ScreenViewControllerBack<ProfileView>::OnDestroyed();
}

eng::Task<> ProfileController::HideAsync() {
    if (auto* avatars = _avatarSelectorController.Get()) avatars->Clear();
    co_await ScreenViewControllerBack<ProfileView>::HideAsync();
}

eng::Task<> ProfileController::EditName() {
    if (!_popupController) co_return;
    eng::Ref<ProfileController> self(this);
    // The coroutine's own shared pointer keeps the save file alive across both waits, even if the
    // controller goes meanwhile.
    auto save = _userSaveFile;
    EditNamePopup* popup = co_await _popupController->ShowPopUpAsync<EditNamePopup, EditNamePopupData>(
        EditNamePopupData(save->Profile().name.Value()), {});
    if (!popup) co_return;
    std::string name = co_await popup->WaitInputAsync();
    // The value is set before Save so that the new name is part of what is saved.
    save->Profile().name.SetValue(name);
    save->Save();
}

}  // namespace carrom
