#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "match/gameplay/ISkinInfo.h"
#include "menus/skins/SkinModel.h"

namespace carrom {

// The sprite catalogue: a skin name (avatar, frame, striker, puck, power, league cup, country flag)
// to the picture to draw. Names compare exactly. Avatars, frames and flags fall back to their defaults;
// the other lists answer none for a name they lack, and say so in the log once per name, so a typing
// error in the configuration shows up without flooding the log every frame.
class SkinInfo final : public ISkinInfo {
public:
    using Models = std::vector<std::shared_ptr<SkinModel>>;
    static constexpr const char* IdentityAvatarName = "IdentityAvatar";
    static constexpr int IdentityAvatarSize = 128;

    struct Content {
        std::shared_ptr<eng::Sprite> defaultAvatar;
        Models avatars;
        std::shared_ptr<eng::Sprite> defaultFrame;
        Models frames;
        Models strikers;
        Models pucks;
        Models powers;
        Models cups;
        std::shared_ptr<eng::Sprite> defaultFlag;
        std::vector<std::shared_ptr<eng::Sprite>> flags;  // each named after its country code
    };

    SkinInfo() = default;
    explicit SkinInfo(Content content) : _content(std::move(content)) {}

    // The lists as stored; the avatar list itself, which sign-in changes.
    Models& Avatars() { return _content.avatars; }
    const Models& Avatars() const { return _content.avatars; }
    const Models& Frames() const { return _content.frames; }
    const Models& Strikers() const { return _content.strikers; }
    const Models& Pucks() const { return _content.pucks; }
    const Models& Powers() const { return _content.powers; }
    const Models& Cups() const { return _content.cups; }
    const std::vector<std::shared_ptr<eng::Sprite>>& Flags() const { return _content.flags; }

    static std::shared_ptr<SkinModel> GetSpriteModel(const Models& models, const std::string& name);
    static std::shared_ptr<eng::Sprite> GetSprite(const Models& models, const std::string& name);

    std::shared_ptr<eng::Sprite> GetAvatarSprite(const std::string& name) const;
    std::shared_ptr<eng::Sprite> GetFrameSprite(const std::string& name) const;
    std::shared_ptr<eng::Sprite> GetStrikerSprite(const std::string& name) const override;
    std::shared_ptr<eng::Sprite> GetPuckSprite(const std::string& name) const override;
    std::shared_ptr<eng::Sprite> GetPowerSprite(const std::string& name) const override;
    std::shared_ptr<eng::Sprite> GetCupSprite(const std::string& name) const;
    std::shared_ptr<eng::Sprite> GetFlagSprite(const std::string& countryName) const;

    // The player's own picture as the avatar "IdentityAvatar": its 128 x 128 corner at the origin,
    // pivot in the middle, appended to the avatars (an older one of that name stays).
    void AddAvatar(std::shared_ptr<eng::Texture> texture);
    // Every avatar named "IdentityAvatar".
    void RemoveAvatar();

private:
    std::shared_ptr<eng::Sprite> Lookup(const Models& models, const std::string& name, const char* list) const;

    Content _content;
    mutable std::set<std::string> _reportedMisses;
};

}  // namespace carrom
