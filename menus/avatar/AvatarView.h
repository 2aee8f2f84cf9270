#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/ProfileData.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {

// One player: the avatar in its frame, the name and the level. Names come from players and the server,
// so they are shown as written, never read as markup.
class AvatarView final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetSkinInfo(std::shared_ptr<const SkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }

    void SetAvatarImage(eng::Image* image) { _avatarImage = image; }
    void SetFrameImage(eng::Image* image) { _frameImage = image; }
    void SetNameText(eng::Text* text) { _nameText = text; }
    void SetLevelText(eng::Text* text) { _levelText = text; }
    eng::Image* AvatarImage() const { return _avatarImage.Get(); }
    eng::Image* FrameImage() const { return _frameImage.Get(); }
    eng::Text* NameText() const { return _nameText.Get(); }
    eng::Text* LevelText() const { return _levelText.Get(); }

    void SetupText(const std::string& playerName, const std::string& level);
    void SetupSprites(std::shared_ptr<eng::Sprite> avatarSprite, std::shared_ptr<eng::Sprite> frameSprite);
    // Name, level and the catalogue's avatar and frame of the profile (its defaults for unknown names).
    void SetProfile(const ProfileData& profileData);

private:
    eng::Ref<eng::Image> _avatarImage;
    eng::Ref<eng::Image> _frameImage;
    eng::Ref<eng::Text> _nameText;
    eng::Ref<eng::Text> _levelText;
    std::shared_ptr<const SkinInfo> _skinInfo;
};

}  // namespace carrom
