#pragma once
#include <memory>

#include "chests/ChestEngine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"

namespace carrom {

// Gives the chests the player's file owes (paid for in the shop and not yet given), oldest first, one
// after another in the chest popup, which settles each in the write of its rewards. A chest whose popup
// could not be made stays owed, to the next start; none is given twice.
class OwedChestsOpener final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    // Borrowed: the scene's popup controller, which lives as long as the scene that holds this opener.
    void SetPopupController(PopupController& popups) { _popups = popups; }

    // Opens what is owed now. While chests are being opened a call adds nothing: they are taken in turn,
    // a chest owed meanwhile too.
    void Open();

protected:
    void OnDestroyed() override { _lifetime.Cancel(); }

private:
    eng::Task<> OpenAsync();

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<ChestEngine> _chestEngine;
    eng::Ref<PopupController> _popups;
    eng::CancellationTokenSource _lifetime;
    bool _opening = false;
};

}  // namespace carrom
