#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// Keeps the currency view on its object showing the player's balance of the view's currency, from the
// moment it is injected until the object goes.
class CurrencyViewUpdater final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<UserSaveFile> userSaveFile);

protected:
    void OnDestroyed() override { _subscription.Dispose(); }

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Subscription _subscription;
};

}  // namespace carrom
