#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// Keeps the avatar card on its object showing the player's own profile: redrawn whenever the level,
// name, avatar or frame changes, from its injection until the object goes.
class AvatarViewUpdater final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<UserSaveFile> userSave);
    void UpdateView();

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<UserSaveFile> _userSave;
    std::vector<eng::Subscription> _subscriptions;
};

}  // namespace carrom
