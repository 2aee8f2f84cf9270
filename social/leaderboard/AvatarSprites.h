#pragma once
#include <memory>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/game/AvatarDto.h"
#include "menus/skins/SkinInfo.h"
#include "server/http/IHttpService.h"

namespace carrom::avatar_sprites {

// The picture a player's avatar shows: the catalogue's skin, or the picture at its address (the default
// avatar when that cannot be had). None once `token` is cancelled: the caller's view has moved on.
// The services are the caller's and must outlive the load.
eng::Task<std::optional<std::shared_ptr<eng::Sprite>>> LoadAsync(AvatarDto avatar, std::shared_ptr<SkinInfo> skinInfo,
                                                                 std::shared_ptr<IHttpService> httpService,
                                                                 eng::CancellationToken token);

}  // namespace carrom::avatar_sprites
