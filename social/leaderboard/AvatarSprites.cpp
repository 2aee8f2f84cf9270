/*
 * Turns an avatar record into a sprite, from the skin catalogue by its id or from a download, and
 * tells a load cancelled on the download path (nullopt) apart from one that ended without a sprite
 * (a null pointer).
 */
#include "social/leaderboard/AvatarSprites.h"

#include "engine/render/Texture.h"

namespace carrom::avatar_sprites {

eng::Task<std::optional<std::shared_ptr<eng::Sprite>>> LoadAsync(AvatarDto avatar, std::shared_ptr<SkinInfo> skinInfo,
                                                                 std::shared_ptr<IHttpService> httpService,
                                                                 eng::CancellationToken token) {
    if (avatar.Id != "AvatarUrl") co_return skinInfo ? skinInfo->GetAvatarSprite(avatar.Id) : nullptr;
    if (token.IsCancellationRequested()) co_return std::nullopt;
    std::shared_ptr<eng::Texture> picture;
    if (httpService) {
        try {
            auto download = httpService->GetTextureAsync(avatar.Url, token);
            picture = co_await std::move(download);
        } catch (const eng::OperationCanceledException&) {
            // The picture could not be had; the default avatar stands in, unless this load was dropped.
        }
    }
    // Asked again because the token may be cancelled while the download runs; the catch above
    // swallows that exception, so only this test keeps a dropped load from returning the default
    // avatar.
    if (token.IsCancellationRequested()) co_return std::nullopt;
    if (picture) co_return eng::Sprite::Create(picture);
    co_return skinInfo ? skinInfo->GetAvatarSprite("AvatarDefault") : nullptr;
}

}  // namespace carrom::avatar_sprites
