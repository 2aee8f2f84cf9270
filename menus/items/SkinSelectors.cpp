/*
 * Adds the avatar rules to the general buttons and selector: which avatars are offered, in what
 * order, and which are locked. The selector filters and sorts the models before a button exists;
 * each button then works out its own lock in Setup, which needs the save file to be there already.
 */
#include "menus/items/SkinSelectors.h"

#include <algorithm>

namespace carrom {

void AvatarButton::Setup(std::shared_ptr<SkinModel> model) {
    const auto& available = _userSaveFile->Data().availableAvatars;
    // The lock follows the picture's name; for the identity avatar that is its own name too.
    std::string spriteName = model && model->Sprite() ? model->Sprite()->Name() : std::string();
    if (spriteName.empty() && model) spriteName = model->Name();
    SetAvailable(std::find(available.begin(), available.end(), spriteName) != available.end());
    // Comes last because the model is moved away here and the lock check above still reads it.
    SkinButton::Setup(std::move(model));
}

void AvatarButton::SetAvailable(bool value) {
    if (auto* lock = _lock.Get()) lock->SetActive(!value);
    SkinButton::SetAvailable(value);
}

SkinInfo::Models AvatarSelectorController::GetModels() {
    Models models = _skinInfo->Avatars();
    // Works on a local list, so the default avatar drops out of this row only.
    if (_avatarSaveFile && _avatarSaveFile->AvatarExists())
        models.erase(std::remove_if(models.begin(), models.end(),
                                    [](const auto& model) {
                                        return model->Sprite() && model->Sprite()->Name() == "AvatarDefault";
                                    }),
                     models.end());
    return models;
}

void AvatarSelectorController::Initialize(Models models) {
    // Lower ranks come first: 0 is selected and available, 1 selected but locked, 2 available, 3
    // locked. The stable sort keeps the incoming order within a rank.
    auto rank = [this](const std::shared_ptr<SkinModel>& model) {
        UserSaveFile::AvatarStatus status = _userSaveFile->GetAvatarData(model->Name());
        return (status.IsSelected ? 0 : 2) + (status.IsAvailable ? 0 : 1);
    };
    std::stable_sort(models.begin(), models.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    SkinSelectorController<AvatarButton>::Initialize(std::move(models));
}

}  // namespace carrom
