#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "foundation/game/AvatarDto.h"

namespace carrom {

class SkinInfo;
class SpriteCash;

// Puts a player's avatar and frame on two images: a catalogue sprite, or a picture downloaded from the
// record's address (http or https only, at most MaxPictureBytes) and kept in the game's sprite cache by
// address. Each assignment cancels the one before, so a late download never lands on a newer player's row.
class AvatarPicture {
public:
    static constexpr const char* UrlAvatarId = "AvatarUrl";
    static constexpr const char* DefaultAvatarId = "AvatarDefault";
    static constexpr size_t MaxPictureBytes = size_t(1) << 20;

    ~AvatarPicture() { _cts.Cancel(); }

    // Without a cache every row downloads its own pictures. The cache is a component of the project's
    // objects, as the container hands it out; a download that ends after it went keeps its picture.
    void SetCache(const std::shared_ptr<SpriteCash>& cache);

    // An avatar without any id counts as absent: the images keep what they show.
    void Assign(const AvatarDto& avatar, eng::Image* avatarImage, eng::Image* frameImage,
                std::shared_ptr<SkinInfo> skins);
    const std::shared_ptr<eng::Sprite>& Sprite() const { return *_sprite; }
    eng::CancellationToken Token() const { return _cts.Token(); }

    static bool IsDownloadable(const std::string& url);

private:
    static eng::Task<> LoadAsync(AvatarDto avatar, eng::Ref<eng::Image> avatarImage,
                                 std::shared_ptr<std::shared_ptr<eng::Sprite>> chosen, std::shared_ptr<SkinInfo> skins,
                                 eng::Ref<SpriteCash> cache, eng::CancellationToken ct);

    eng::CancellationTokenSource _cts;
    eng::Ref<SpriteCash> _cache;
    std::shared_ptr<std::shared_ptr<eng::Sprite>> _sprite = std::make_shared<std::shared_ptr<eng::Sprite>>();
};

}  // namespace carrom
