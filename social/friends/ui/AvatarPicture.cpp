/*
 * Chooses the sprite for a player's avatar from the skin catalogue, the sprite cache or a
 * download, and puts it on the image. Assign settles the first two at once and starts LoadAsync
 * for the third. The loader is static and works on copies, Refs and the shared sprite holder, so
 * it does not need the AvatarPicture that started it to stay alive.
 */
#include "social/friends/ui/AvatarPicture.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "menus/skins/SkinInfo.h"
#include "social/sprites/SpriteCash.h"

namespace carrom {
bool AvatarPicture::IsDownloadable(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

void AvatarPicture::SetCache(const std::shared_ptr<SpriteCash>& cache) {
    _cache = eng::Ref<SpriteCash>(cache.get());
}

void AvatarPicture::Assign(const AvatarDto& avatar, eng::Image* avatarImage, eng::Image* frameImage,
                           std::shared_ptr<SkinInfo> skins) {
    // Cancelling comes before the check for an absent avatar, so even an empty record stops an
    // earlier download. A cancelled source stays cancelled, hence the new one.
    _cts.Cancel();
    _cts = eng::CancellationTokenSource();
    if (avatar.Id.empty() && avatar.FrameId.empty()) return;
    if (frameImage && skins) frameImage->SetSprite(skins->GetFrameSprite(avatar.FrameId));
    if (avatar.Id != UrlAvatarId) {
        *_sprite = skins ? skins->GetAvatarSprite(avatar.Id) : nullptr;
        if (avatarImage) avatarImage->SetSprite(*_sprite);
        return;
    }
    // On a hit the picture is set immediately, with no request.
    std::shared_ptr<eng::Sprite> cached;
    if (auto* cache = _cache.Get(); cache && cache->HasSprite(avatar.Url, cached)) {
        *_sprite = cached;
        if (avatarImage) avatarImage->SetSprite(cached);
        return;
    }
    *_sprite = nullptr;
    // Until the load ends, Sprite() gives null while the image keeps its previous picture.
    eng::Forget(LoadAsync(avatar, eng::Ref<eng::Image>(avatarImage), _sprite, std::move(skins), _cache, _cts.Token()));
}

eng::Task<> AvatarPicture::LoadAsync(AvatarDto avatar, eng::Ref<eng::Image> avatarImage,
                                     std::shared_ptr<std::shared_ptr<eng::Sprite>> chosen,
                                     std::shared_ptr<SkinInfo> skins, eng::Ref<SpriteCash> cache,
                                     eng::CancellationToken ct) {
    std::shared_ptr<eng::Sprite> picture;
    if (IsDownloadable(avatar.Url)) {
        try {
            eng::HttpRequest request;
            request.url = avatar.Url;
            request.timeoutSeconds = 15;
            request.maxBodyBytes = MaxPictureBytes;
            auto sent = eng::Engine::Current().Service<eng::HttpClient>().SendAsync(std::move(request));
            eng::HttpResponse response = co_await std::move(sent);
            if (ct.IsCancellationRequested()) co_return;
            auto bytes = std::span(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size());
            // Bytes that do not decode leave picture null and lead to the default avatar below.
            if (auto texture = eng::Texture::FromImage(bytes, avatar.Url)) picture = eng::Sprite::Create(texture);
        } catch (const std::exception& e) {
            eng::EngineLog::Warning(std::string("An avatar picture could not be fetched: ") + e.what());
        }
    } else {
        eng::EngineLog::Warning("An avatar address that is not http or https was not fetched");
    }
    // Checked again because a failed request jumps past the check inside the try block.
    if (ct.IsCancellationRequested()) co_return;
    if (picture) {
        // Only downloaded pictures are cached. The default is not, so the next assignment tries
        // the address again.
        if (auto* kept = cache.Get()) kept->AddSprite(avatar.Url, picture);
    } else if (skins) {
        picture = skins->GetAvatarSprite(DefaultAvatarId);
    }
    *chosen = picture;
    if (auto* image = avatarImage.Get()) image->SetSprite(picture);
}

}  // namespace carrom
