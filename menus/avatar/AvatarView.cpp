/*
 * Pushes a player's profile into the widgets of an avatar card; widgets that were never set or
 * have since gone are skipped, so a card may lack some of them.
 */
#include "menus/avatar/AvatarView.h"

#include "engine/di/Resolver.h"

namespace carrom {

void AvatarView::Construct(eng::Resolver& resolver) {
    // A resolver without a catalogue leaves the one given through SetSkinInfo in place.
    if (auto skins = resolver.TryGet<SkinInfo>()) _skinInfo = std::move(skins);
}

void AvatarView::SetupText(const std::string& playerName, const std::string& level) {
    if (auto* name = _nameText.Get()) name->SetPlainText(playerName);
    if (auto* text = _levelText.Get()) text->SetPlainText(level);
}

void AvatarView::SetupSprites(std::shared_ptr<eng::Sprite> avatarSprite, std::shared_ptr<eng::Sprite> frameSprite) {
    if (auto* avatar = _avatarImage.Get()) avatar->SetSprite(std::move(avatarSprite));
    if (auto* frame = _frameImage.Get()) frame->SetSprite(std::move(frameSprite));
}

void AvatarView::SetProfile(const ProfileData& profileData) {
    SetupText(profileData.name.Value(), std::to_string(profileData.level.Value()));
    // Without a catalogue the name and level still change; the pictures stay.
    if (_skinInfo)
        SetupSprites(_skinInfo->GetAvatarSprite(profileData.avatarSkin.Value()),
                     _skinInfo->GetFrameSprite(profileData.frameSkin.Value()));
}

}  // namespace carrom
